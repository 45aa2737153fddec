#include "tools/EveryCore.h"

#include "toolkit/BackgroundWork.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace quillmere {

std::size_t ThreadsFor(std::size_t count) {
    // hardware_concurrency gives 0 when it cannot tell, hence the floor of 1.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(cores, count));
}

namespace {

// What the jobs of one ForEachOnEveryCore share with its caller.
struct Round {
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stopped = false;
    std::atomic<std::size_t> jobsLeft = 0;
    QPromise<std::size_t> ends; // the items, in the order their work ends; finished by the last job
    std::vector<BackgroundJob<bool>> jobs;

    // Stops the jobs taking items and waits for them: on every way out of the call, since they
    // work on the caller's items.
    ~Round() {
        stopped = true;
        for (BackgroundJob<bool>& job : jobs)
            job.Wait();
    }
};

} // namespace

bool ForEachOnEveryCore(std::size_t count, const std::function<void(std::size_t)>& work,
                        const std::function<bool(std::size_t)>& finished) {
    if (count == 0)
        return true;
    BackgroundLane& lane = ProgramLane();
    Round round;
    const QFuture<std::size_t> ended = round.ends.future();
    round.ends.start();
    const std::size_t threads = ThreadsFor(count);
    round.jobsLeft = threads;
    for (std::size_t i = 0; i < threads; ++i)
        round.jobs.push_back(lane.Start([&round, &work, count](JobControl& control) {
            for (;;) {
                if (round.stopped || control.Cancelled())
                    break;
                const std::size_t index = round.next++;
                if (index >= count)
                    break;
                work(index);
                round.ends.addResult(index);
            }
            if (--round.jobsLeft == 0)
                round.ends.finish();
            return true;
        }));

    // The iterator waits for the next item's end, and stops when the last job has finished.
    const bool lent = lane.LendWhileWaiting();
    std::size_t reported = 0;
    for (auto it = ended.begin(); it != ended.end(); ++it) {
        ++reported;
        if (!finished(*it)) {
            round.stopped = true;
            break;
        }
    }
    lane.ResumeWaiting(lent);
    return !round.stopped && reported == count;
}

} // namespace quillmere
