#pragma once
// The slideshow as a child process: the running program itself with "/s", so that a show that
// fails or crashes ends only itself, and whatever it held goes back to the system with it. Needs
// the process's application object (WatcherLoop); callbacks run on its thread.
#include <functional>
#include <memory>

namespace quillmere {

class ShowProcess {
public:
    // `onEnded` runs once for every Start, when that show's process has ended for any reason
    // (also when it could not start at all).
    explicit ShowProcess(std::function<void()> onEnded);
    // Ends a running show as Stop does.
    ~ShowProcess();
    ShowProcess(const ShowProcess&) = delete;
    ShowProcess& operator=(const ShowProcess&) = delete;

    // Starts a show unless one runs. The child gets SIGTERM should this process die first.
    void Start();
    bool Running() const;
    // Asks the running show to end (SIGTERM), and kills it when it has not ended within a few
    // seconds; returns at once. Its end still comes through `onEnded`.
    void End();
    // Ends the running show and waits (a few seconds at most) until it has; `onEnded` does not run.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace quillmere
