#include "library/EveryCore.h"

#include "toolkit/process/BackgroundWork.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace quillmere {

std::size_t ThreadsFor(std::size_t count) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(cores, count));
}

namespace {

// What the jobs of one ForEachOnEveryCore share with its caller.
struct Round {
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stopped = false;
    QPromise<std::size_t> ends; // the items, in the order their work ends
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
    // Finishes `ends` once every job is done with it: held by each job's work, which goes when its
    // job has run or has been skipped (cancelled before it began).
    struct LastOut {
        explicit LastOut(QPromise<std::size_t>& promise) : ends(promise) {}
        LastOut(const LastOut&) = delete;
        LastOut& operator=(const LastOut&) = delete;
        ~LastOut() { ends.finish(); }
        QPromise<std::size_t>& ends;
    };
    auto lastOut = std::make_shared<LastOut>(round.ends);
    for (std::size_t i = 0; i < ThreadsFor(count); ++i)
        round.jobs.push_back(lane.Start([&round, &work, count, lastOut](JobControl& control) {
            for (;;) {
                if (round.stopped || control.Cancelled())
                    break;
                const std::size_t index = round.next++;
                if (index >= count)
                    break;
                work(index);
                round.ends.addResult(index);
            }
            return true;
        }));
    lastOut.reset();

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
