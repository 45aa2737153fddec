#pragma once
// Work on every core of the machine, handed out one item at a time: jobs of the program lane
// (BackgroundWork.h), one per thread, each taking the next item until none is left.
#include <cstddef>
#include <functional>

namespace quillmere {

// The number of threads ForEachOnEveryCore uses for `count` items: the machine's cores, at most
// `count`, at least 1.
std::size_t ThreadsFor(std::size_t count);

// Runs `work(i)` for every i below `count` on ThreadsFor(count) threads. A thread takes the next
// index only when it has finished its last, so at most one item per thread is being worked at a
// time. `finished(i)` runs on the calling thread once for each item whose work ended, in the order
// the work ends, while the threads go on; when it returns false no item is started after that
// (a thread may be just taking one) and the call returns once the items being worked are done;
// no further `finished` is called. `work` must not throw. Returns whether every item was finished:
// false too when the application object's end cancelled the jobs. Callable on the UI thread (which
// it holds until the items are done) or from a job of the program lane (whose place in the lane it
// lends to the items while it waits).
bool ForEachOnEveryCore(std::size_t count, const std::function<void(std::size_t)>& work,
                        const std::function<bool(std::size_t)>& finished);

} // namespace quillmere
