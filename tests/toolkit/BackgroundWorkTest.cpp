// The background-work service: where and when results come back, cancellation, and the end of the
// application object. gtest_discover_tests runs each case in a process of its own, so each makes
// its own application object.
#include "toolkit/process/BackgroundWork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace quillmere;

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until `done` holds or a generous bound passes; whether it held.
template <class Done> bool SpinUntil(Done done) {
    // The bound is taken from the steady clock, so a change of the wall clock neither shortens nor
    // stretches the 20 seconds.
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!done() && Clock::now() < end) {
        // The 10 ms only limit a busy pass. With no events pending the call returns at once, and
        // the yield then lets the workers run.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::yield();
    }
    // Asking once more counts a condition that came true during the last pass, even though the
    // bound has passed by then.
    return done();
}

// Without an event loop: waits until `done` holds or the bound passes.
template <class Done> bool WaitUntil(Done done) {
    const auto end = Clock::now() + std::chrono::seconds(20);
    // No events are dispatched here, so deliveries queued for this thread stay queued. The
    // condition must rest on something a worker does by itself, or the wait runs to its bound.
    while (!done() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

// The order of the members matters. QCoreApplication keeps a reference to argc and uses argv for
// as long as it lives, so both are declared before it, and the receiver comes last so that it is
// destroyed first. The unique_ptr lets a test end the application early.
class BackgroundWork : public ::testing::Test {
protected:
    int argc = 1;
    char name[16] = "background";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(argc, argv);
    QObject receiver;
};

TEST_F(BackgroundWork, ToldCallsAndTheResultComeOnTheReceiversThreadInOrder) {
    std::vector<int> heard;
    bool offThread = false;
    const QThread* ui = QThread::currentThread();
    bool workOffUi = false;
    // The returned handle is dropped at once and the delivery is still expected, so letting go of
    // a handle must not cancel its job.
    ProgramLane().Start(
        &receiver,
        [&](JobControl& control) {
            workOffUi = QThread::currentThread() != ui;
            // Each told call copies its own i, because the loop has moved on or ended by the time
            // the call runs.
            for (int i = 1; i <= 3; ++i)
                control.Tell([&heard, &offThread, ui, i] {
                    offThread = offThread || QThread::currentThread() != ui;
                    heard.push_back(i);
                });
            return 4;
        },
        [&](int result) {
            offThread = offThread || QThread::currentThread() != ui;
            heard.push_back(result);
        });
    // Three told calls and the result make four entries. They come through the event loop, so this
    // thread has to keep spinning.
    ASSERT_TRUE(SpinUntil([&] { return heard.size() == 4; }));
    EXPECT_TRUE(workOffUi);
    EXPECT_FALSE(offThread);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(BackgroundWork, NoDeliveryRunsInsideAnotherOnesNestedLoop) {
    // The first result opens a nested loop (as a modal box does) until the second job has ended
    // and its delivery had every chance to come.
    bool inFirst = false;
    bool secondInsideFirst = false;
    bool secondDelivered = false;
    // The handle lives outside the first callback because that callback assigns it and then polls
    // it from its nested loop.
    BackgroundJob<int> second;
    ProgramLane().Start(
        &receiver, [](JobControl&) { return 1; },
        [&](int) {
            inFirst = true;
            second = ProgramLane().Start(
                &receiver, [](JobControl&) { return 2; },
                [&](int) {
                    secondInsideFirst = inFirst;
                    secondDelivered = true;
                });
            // Ended() can turn true while the delivery is still held back, which is what lets this
            // nested wait finish.
            EXPECT_TRUE(SpinUntil([&] { return second.Ended(); }));
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            EXPECT_FALSE(secondDelivered) << "delivered inside the first delivery";
            // Cleared as the callback's last step: a delivery inside the nested loop would record
            // true, one after the callback has returned records false.
            inFirst = false;
        });
    ASSERT_TRUE(SpinUntil([&] { return secondDelivered; }));
    EXPECT_FALSE(secondInsideFirst);
}

TEST_F(BackgroundWork, NothingComesAfterTheReceiverIsGoneOrTheJobCancelled) {
    std::atomic<bool> release = false;
    bool heard = false;
    auto gone = std::make_unique<QObject>();
    const auto blocked = [&](JobControl& control) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        control.Tell([&] { heard = true; });
        return 0;
    };
    BackgroundJob<int> toGone =
        ProgramLane().Start(gone.get(), blocked, [&](int) { heard = true; });
    BackgroundJob<int> cancelled =
        ProgramLane().Start(&receiver, blocked, [&](int) { heard = true; });
    // A job delivered after theirs ended: once it is, their mail would have come.
    bool witness = false;
    // Both jobs are held until release is set, so neither can have told or returned anything
    // before its receiver went or it was cancelled.
    gone.reset();
    cancelled.Cancel();
    release = true;
    ASSERT_TRUE(SpinUntil([&] { return toGone.Ended() && cancelled.Ended(); }));
    ProgramLane().Start(
        &receiver, [](JobControl&) { return 0; }, [&](int) { witness = true; });
    ASSERT_TRUE(SpinUntil([&] { return witness; }));
    EXPECT_FALSE(heard);
}

TEST_F(BackgroundWork, AJobCancelledBeforeItRunsNeverRuns) {
    // With a width of one, the blocker holds the only place, so the second job is still queued
    // when it is cancelled.
    BackgroundLane lane(1);
    std::atomic<bool> release = false;
    std::atomic<bool> ran = false;
    BackgroundJob<int> blocker = lane.Start([&](JobControl&) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    });
    BackgroundJob<int> waiting = lane.Start([&](JobControl&) {
        ran = true;
        return 2;
    });
    waiting.Cancel();
    release = true;
    EXPECT_EQ(blocker.Wait(), 1);
    EXPECT_EQ(waiting.Wait(), std::nullopt);
    EXPECT_FALSE(ran);
}

TEST_F(BackgroundWork, ALaneRunsNoMoreThanItsWidthAtOnce) {
    BackgroundLane lane(2);
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;
    std::vector<BackgroundJob<int>> jobs;
    jobs.reserve(12);
    for (int i = 0; i < 12; ++i)
        jobs.push_back(lane.Start([&](JobControl&) {
            const int now = ++running;
            // Raises the maximum without a lock. A failed exchange reloads seen: with most at 1
            // and now at 2, a thread that finds 2 already stored leaves the loop.
            for (int seen = most; seen < now && !most.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
            return 0;
        }));
    for (BackgroundJob<int>& job : jobs)
        job.Wait();
    // Overlap depends on scheduling, so only one running job is demanded; the upper bound of two
    // is the actual rule.
    EXPECT_GE(most.load(), 1);
    EXPECT_LE(most.load(), 2);
}

TEST_F(BackgroundWork, AWorkerLendsItsPlaceWhileItWaitsForWorkOfItsOwnLane) {
    BackgroundLane lane(1);
    std::atomic<bool> innerRan = false;
    BackgroundJob<bool> outer = lane.Start([&](JobControl&) {
        // The outer job holds the lane's only place. Without lending it the inner job could not
        // start, and WaitUntil would give up after 20 seconds with false.
        const bool lent = lane.LendWhileWaiting();
        BackgroundJob<int> inner = lane.Start([&](JobControl&) {
            innerRan = true;
            return 0;
        });
        // Waits for the inner job by its effect, not by Wait (which would run it here).
        const bool ran = WaitUntil([&] { return innerRan.load(); });
        lane.ResumeWaiting(lent);
        inner.Wait();
        return lent && ran;
    });
    EXPECT_EQ(outer.Wait(), true);
}

TEST_F(BackgroundWork, TheApplicationsEndCancelsAndAwaitsEveryJob) {
    std::atomic<bool> started = false;
    std::atomic<bool> ended = false;
    bool delivered = false;
    BackgroundLane lane(1);
    const auto untilCancelled = [&](JobControl& control) {
        started = true;
        while (!control.Cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ended = true;
        return 0;
    };
    lane.Start(&receiver, untilCancelled, [&](int) { delivered = true; });
    // The job must be running before the application goes; one cancelled while still queued would
    // never set ended.
    ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
    const auto before = Clock::now();
    app.reset();
    EXPECT_TRUE(ended) << "a worker outlived the application object";
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(delivered);
}

TEST(BackgroundWorkBeforeTheApplication, AJobStartedBeforeItIsTakenByWaiting) {
    // This is a plain TEST without the fixture, whose constructor would already have made an
    // application object.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    BackgroundJob<int> job = ProgramLane().Start([](JobControl&) { return 7; });
    // Ends on a worker with no application object and no event loop anywhere.
    ASSERT_TRUE(WaitUntil([&] { return job.Ended(); }));
    EXPECT_EQ(job.Wait(), 7);
    EXPECT_EQ(job.Wait(), std::nullopt) << "taken once";
}

} // namespace
