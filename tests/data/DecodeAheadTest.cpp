/*
 * Exercises a decode that is started ahead of need: Start hands over the bytes and an output
 * choice, and Take collects the picture. The tests compare that picture with a direct DecodeJpeg
 * call, then try requests that do not match, bytes that are no JPEG, and requests that are
 * replaced or dropped while they may still be running.
 */
#include "toolkit/DecodeAhead.h"

#include "JpegFixtures.h"
#include "toolkit/JpegDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Polls once a millisecond for at most 60 seconds, so a stuck worker cannot hang this loop. A
// timeout is not reported here; the caller simply goes on to Take.
void WaitUntilFinished(const DecodeAhead& ahead) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ahead.Finished() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(DecodeAhead, HandsOverExactlyWhatTheDecoderGivesForTheSameRequest) {
    struct Case {
        const char* name;
        Bytes jpeg;
        bool palette;
    };
    const Case cases[] = {
        {"colour", fixtures::Jpeg(120, 90), false},
        {"colour to palette", fixtures::Jpeg(120, 90), true},
        {"greyscale", fixtures::Jpeg(64, 48, true), false},
        {"progressive", fixtures::Jpeg(80, 60, false, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeAhead ahead;
        ahead.Start(c.jpeg, c.palette);
        EXPECT_TRUE(ahead.Pending());
        WaitUntilFinished(ahead);
        const QImage taken = ahead.Take(c.jpeg, c.palette);
        EXPECT_FALSE(ahead.Pending());
        const QImage expected = DecodeJpeg(c.jpeg, c.palette);
        ASSERT_FALSE(taken.isNull());
        EXPECT_EQ(taken.format(), expected.format());
        EXPECT_EQ(taken.colorTable(), expected.colorTable());
        EXPECT_EQ(taken, expected);
        EXPECT_TRUE(ahead.Take(c.jpeg, c.palette).isNull()) << "a request is taken once";
    }
}

TEST(DecodeAhead, GivesNothingForAnyOtherRequestOrAFailedDecode) {
    const Bytes jpeg = fixtures::Jpeg(40, 30);
    const Bytes sameContentElsewhere = jpeg;
    DecodeAhead ahead;
    EXPECT_TRUE(ahead.Take(jpeg, false).isNull()) << "nothing was started";

    ahead.Start(jpeg, false);
    // An equal copy at another address gets nothing: a request is matched by where its bytes lie,
    // not by their content. Start is called again before the next mismatch, so no case depends on
    // what a failed Take leaves behind.
    EXPECT_TRUE(ahead.Take(sameContentElsewhere, false).isNull());
    ahead.Start(jpeg, false);
    EXPECT_TRUE(ahead.Take(jpeg, true).isNull()) << "another output";
    ahead.Start(jpeg, false);
    // Same first byte in memory but one byte shorter, so the length is part of the match too.
    EXPECT_TRUE(ahead.Take(std::span(jpeg).first(jpeg.size() - 1), false).isNull());

    // Errors stay with the caller's own decode: nothing is thrown here.
    const Bytes notJpeg(100, 0x42);
    ahead.Start(notJpeg, false);
    QImage taken;
    EXPECT_NO_THROW(taken = ahead.Take(notJpeg, false));
    EXPECT_TRUE(taken.isNull());
    const Bytes empty;
    ahead.Start(empty, false);
    EXPECT_TRUE(ahead.Take(empty, false).isNull());
}

TEST(DecodeAhead, ANewRequestOrTheEndDropsOneThatStillRuns) {
    // Both vectors are declared outside the inner block so that they outlive `ahead`, whose worker
    // may still be reading them when the block ends.
    const Bytes large = fixtures::Jpeg(1600, 1200);
    const Bytes small = fixtures::Jpeg(30, 20);
    {
        DecodeAhead ahead;
        ahead.Start(large, false);
        ahead.Start(small, false); // waits for the large one and forgets it
        EXPECT_TRUE(ahead.Take(large, false).isNull());
        ahead.Start(small, false);
        EXPECT_EQ(ahead.Take(small, false).size(), QSize(30, 20));
        ahead.Start(large, false);
        ahead.Drop();
        EXPECT_FALSE(ahead.Pending());
        EXPECT_TRUE(ahead.Finished());
        ahead.Start(large, false);
    } // the destructor waits for the worker: `large` is still alive here
    SUCCEED();
}

} // namespace
