// The decodes' hand-back: OnSettled on the owner's thread, never inside another OnSettled's nested
// loop, never for a cancelled request, and a destruction that does not wait for a decode's end.
#include "data/PictureDecodes.h"

#include "toolkit/jpeg/JpegDecoder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace quillmere;

namespace {

using Clock = std::chrono::steady_clock;

template <class Done> bool SpinUntil(Done done) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!done() && Clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A decode that makes a picture `width` wide at once, and says when it has.
PictureDecoder Quick(int width, std::atomic<bool>* ended = nullptr) {
    return [width, ended](const JpegImage&, const std::atomic<bool>&) {
        QImage pixels(width, 1, QImage::Format_RGB32);
        if (ended)
            *ended = true;
        return pixels;
    };
}

// A decode that runs until it is cancelled, the way the JPEG decoder stops within a row.
PictureDecoder UntilCancelled(std::atomic<bool>& started) {
    return [&started](const JpegImage&, const std::atomic<bool>& cancel) -> QImage {
        started = true;
        while (!cancel)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        throw JpegDecodeCancelled();
    };
}

class PictureDecodesTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[8] = "decodes";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

TEST_F(PictureDecodesTest, ASettledCallOpeningANestedLoopHoldsBackTheNext) {
    PictureDecodes decodes(2);
    std::vector<std::int32_t> settled;
    bool nested = false;
    bool settledInside = false;
    decodes.OnSettled = [&](std::int32_t position) {
        settledInside = settledInside || nested;
        settled.push_back(position);
        if (position != 0)
            return;
        // As a modal error box would: a loop of its own, until the second decode has ended and its
        // delivery has had ample time to come (it comes at once where nothing holds it back).
        nested = true;
        std::atomic<bool> ended = false;
        decodes.Request(1, JpegImage(), Quick(20, &ended));
        EXPECT_TRUE(SpinUntil([&] { return ended.load(); }));
        const auto end = Clock::now() + std::chrono::milliseconds(500);
        while (settled.size() < 2 && Clock::now() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        nested = false;
    };
    decodes.Request(0, JpegImage(), Quick(10));
    ASSERT_TRUE(SpinUntil([&] { return settled.size() == 2; }));
    EXPECT_FALSE(settledInside);
    EXPECT_EQ(settled, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(decodes.Take(0)->pixels.width(), 10);
    EXPECT_EQ(decodes.Take(1)->pixels.width(), 20);
}

TEST_F(PictureDecodesTest, ACancelledRequestIsNeverSettled) {
    PictureDecodes decodes(1);
    std::atomic<bool> started = false;
    std::vector<std::int32_t> settled;
    decodes.OnSettled = [&](std::int32_t position) { settled.push_back(position); };
    decodes.Request(0, JpegImage(), UntilCancelled(started));
    decodes.Request(1, JpegImage(), Quick(10));
    decodes.Request(2, JpegImage(), Quick(30));
    ASSERT_TRUE(SpinUntil([&] { return started.load(); }));
    decodes.CancelAllBut(2);
    ASSERT_TRUE(SpinUntil([&] { return decodes.Ready(2); }));
    EXPECT_EQ(settled, (std::vector<std::int32_t>{2}));
    EXPECT_FALSE(decodes.Requested(0));
    EXPECT_FALSE(decodes.Requested(1));
}

TEST_F(PictureDecodesTest, DestructionStopsALongDecodeAtOnce) {
    std::atomic<bool> started = false;
    auto decodes = std::make_unique<PictureDecodes>(1);
    decodes->Request(0, JpegImage(), UntilCancelled(started));
    ASSERT_TRUE(SpinUntil([&] { return started.load(); }));
    const auto before = Clock::now();
    decodes.reset();
    EXPECT_LT(Clock::now() - before, std::chrono::milliseconds(170));
}

} // namespace
