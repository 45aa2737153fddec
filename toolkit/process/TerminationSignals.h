#pragma once
// SIGTERM, SIGINT and SIGHUP turned into a call on the event loop: the signal handler only writes a
// byte to a socket pair, which the loop of the thread that set up the route reads.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace quillmere {

class TerminationSignals {
public:
    // Routes the three signals to `onSignal`, called on this thread's event loop (the Qt
    // application object must exist) once per batch of signals that arrived before the loop ran.
    // One route per process: a later one takes the signals over. When the socket pair cannot be
    // made the signals keep their default action (the process ends).
    explicit TerminationSignals(std::function<void()> onSignal);
    // Stops reading; a signal that arrives later is written to the socket pair and never read.
    ~TerminationSignals();
    // While `atOnce`, a signal ends the process on the spot with status 0 instead (for a stretch
    // in which the loop may be blocked and nothing needs tidying up).
    static void EndAtOnce(bool atOnce);

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace quillmere
