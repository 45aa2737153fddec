/*
 * Runs numbered items on a pool of threads and reports each ended one on the calling thread.
 * Workers draw indices from a shared counter and queue those they have ended; the caller takes
 * them off the queue, and its callback can halt the handing out. One mutex guards the counter, the
 * queue and the stop flag.
 */
#include "tools/EveryCore.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmere {

std::size_t ThreadsFor(std::size_t count) {
    // hardware_concurrency gives 0 when it cannot tell, hence the floor of 1.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(cores, count));
}

bool ForEachOnEveryCore(std::size_t count, const std::function<void(std::size_t)>& work,
                        const std::function<bool(std::size_t)>& finished) {
    std::mutex lock;
    std::condition_variable ended;
    std::deque<std::size_t> done;
    std::size_t next = 0;
    bool stopped = false;

    const auto worker = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                const std::lock_guard hold(lock);
                if (stopped || next == count)
                    return;
                index = next++;
            }
            work(index);
            {
                const std::lock_guard hold(lock);
                done.push_back(index);
            }
            ended.notify_one();
        }
    };
    // Declared after the state the workers use, so they are joined before it is destroyed, even on
    // an exception.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < ThreadsFor(count); ++i)
        threads.emplace_back(worker);

    for (std::size_t reported = 0; reported < count; ++reported) {
        std::size_t index = 0;
        {
            std::unique_lock hold(lock);
            ended.wait(hold, [&] { return !done.empty(); });
            index = done.front();
            done.pop_front();
        }
        if (!finished(index)) {
            const std::lock_guard hold(lock);
            stopped = true;
            break;
        }
    }
    // Only this thread writes `stopped`, so it may read it without the lock.
    const bool complete = !stopped;
    threads.clear(); // joins
    return complete;
}

} // namespace quillmere
