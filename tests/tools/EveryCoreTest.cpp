#include "library/EveryCore.h"

#include "toolkit/process/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace quillmere;

namespace {

TEST(EveryCore, EveryItemIsWorkedAndFinishedOnceOnTheCallingThread) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{57}}) {
        std::vector<std::atomic<int>> worked(count);
        std::multiset<std::size_t> finished;
        const auto caller = std::this_thread::get_id();
        bool elsewhere = false;
        const bool complete = ForEachOnEveryCore(
            count, [&](std::size_t i) { ++worked[i]; },
            [&](std::size_t i) {
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
                finished.insert(i);
                return true;
            });
        EXPECT_TRUE(complete) << count;
        EXPECT_FALSE(elsewhere) << count;
        EXPECT_EQ(finished.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(worked[i], 1) << i;
            EXPECT_EQ(finished.count(i), 1u) << i;
        }
    }
}

TEST(EveryCore, StoppingStartsNoFurtherItem) {
    const std::size_t count = 1000;
    std::atomic<std::size_t> started{0};
    std::size_t finishedCount = 0;
    std::size_t startedAtStop = 0;
    const bool complete = ForEachOnEveryCore(
        count,
        [&](std::size_t) {
            ++started;
            // A picture's work takes a while; without it the threads could end every item before
            // the calling thread hears of the first.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [&](std::size_t) {
            if (++finishedCount < 3)
                return true;
            startedAtStop = started;
            return false;
        });
    EXPECT_FALSE(complete);
    EXPECT_EQ(finishedCount, 3u);
    // At most the items that each thread may have just taken when the stop came.
    EXPECT_LE(started.load(), startedAtStop + ThreadsFor(count));
    EXPECT_LT(started.load(), count);
}

TEST(EveryCore, CallersOnEveryWorkerOfTheProgramLaneStillFinish) {
    // As the settings dialog builds: the build itself is a job of the program lane. With every
    // worker of the lane such a caller, the items find a worker only if the callers lend theirs.
    const int callers = ProgramLane().Width();
    std::atomic<int> complete{0};
    std::atomic<int> running{0};
    std::vector<BackgroundJob<bool>> jobs;
    jobs.reserve(static_cast<std::size_t>(callers));
    for (int i = 0; i < callers; ++i)
        jobs.push_back(ProgramLane().Start([&](JobControl&) {
            // Every worker holds a caller before any caller starts its items.
            ++running;
            while (running < callers)
                std::this_thread::yield();
            const bool all = ForEachOnEveryCore(
                4, [](std::size_t) {}, [](std::size_t) { return true; });
            complete += all ? 1 : 0;
            return all;
        }));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (complete < callers && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(complete.load(), callers) << "the items found no worker";
    for (BackgroundJob<bool>& job : jobs)
        EXPECT_EQ(job.Wait(), true);
}

} // namespace
