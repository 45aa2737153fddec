#include "toolkit/process/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quillmere {

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t endAtOnce = 0;

void OnTerminationSignal(int) {
    if (endAtOnce)
        ::_exit(0);
    const char byte = 1;
    // write() is async-signal-safe; the event loop reads the pipe.
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                     [reader = signalPipe[0], onSignal = std::move(onSignal)] {
                         char buffer[16];
                         [[maybe_unused]] const auto n = ::read(reader, buffer, sizeof buffer);
                         onSignal();
                     });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::EndAtOnce(bool atOnce) {
    endAtOnce = atOnce ? 1 : 0;
}

} // namespace quillmere
