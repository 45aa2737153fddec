#pragma once
// The event loop of a process that opens no window (the idle watcher): a monotonic clock, one
// pending check, a slow repeating chore, and the termination signals. One per process, on the
// thread that made it; every callback runs on that thread.
#include <chrono>
#include <functional>
#include <memory>

namespace quillmere {

class WatcherLoop {
public:
    // Creates the process's (non-GUI) application object; argc and argv must outlive the loop.
    // SIGTERM, SIGINT and SIGHUP are routed to OnTermination's callback from then on.
    WatcherLoop(int& argc, char** argv);
    ~WatcherLoop();
    WatcherLoop(const WatcherLoop&) = delete;
    WatcherLoop& operator=(const WatcherLoop&) = delete;

    // Milliseconds on a monotonic clock.
    std::chrono::milliseconds Now() const;

    // Calls `check` once after `delay` (0: as soon as the loop runs); replaces any pending check.
    void CheckAfter(std::chrono::milliseconds delay, std::function<void()> check);
    void CancelCheck();

    // Calls `chore` every `period` until the loop ends.
    void Every(std::chrono::milliseconds period, std::function<void()> chore);

    // What a termination signal does; without one the loop ends with status 0.
    void OnTermination(std::function<void()> handler);
    // While `atOnce`, a termination signal ends the process at once with status 0, even while a
    // call blocks the loop (a start that waits on a slow bus, before anything needs ending).
    void EndAtOnceOnTermination(bool atOnce);

    // Runs until Quit; returns its status.
    int Run();
    void Quit(int status);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillmere
