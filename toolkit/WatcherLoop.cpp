/*
 * Runs the event loop of a process without windows: one replaceable check, repeating chores and a
 * reaction to termination signals. A signal handler may do very little, so it only writes a byte
 * to a socket pair; the notifier on the other end wakes the loop, where the termination handler
 * runs as ordinary code.
 */
#include "toolkit/WatcherLoop.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quillmere {

namespace {

// Global because a signal handler is given no object: the loop reads end 0, the handler writes end
// 1.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    // write() is async-signal-safe; the loop reads the pipe.
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

} // namespace

struct WatcherLoop::State {
    std::unique_ptr<QCoreApplication> app;
    QTimer check;
    std::function<void()> onCheck;
    std::function<void()> onTermination;
    std::vector<std::unique_ptr<QTimer>> chores;
    std::unique_ptr<QSocketNotifier> signalNotifier;
};

WatcherLoop::WatcherLoop(int& argc, char** argv) : state_(std::make_unique<State>()) {
    // QCoreApplication keeps referring to argc and argv, so both must outlive this object.
    state_->app = std::make_unique<QCoreApplication>(argc, argv);
    state_->check.setSingleShot(true);
    QObject::connect(&state_->check, &QTimer::timeout, [this] {
        // The function is taken out before it runs, so it can call CheckAfter for the next check
        // without replacing itself in mid-call.
        if (auto check = std::move(state_->onCheck))
            check();
    });
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        state_->signalNotifier =
            std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(state_->signalNotifier.get(), &QSocketNotifier::activated, [this] {
            char buffer[16];
            // One read takes up to 16 bytes, so signals that arrived close together may lead to a
            // single call.
            [[maybe_unused]] const auto n = ::read(signalPipe[0], buffer, sizeof buffer);
            if (state_->onTermination)
                state_->onTermination();
            else
                Quit(0);
        });
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
}

WatcherLoop::~WatcherLoop() {
    // The notifier and the timers depend on the application's event dispatcher, so they are ended
    // before the application object goes.
    state_->signalNotifier.reset();
    state_->chores.clear();
    state_->check.stop();
    state_->app.reset();
}

std::chrono::milliseconds WatcherLoop::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// Only one check is pending at a time: a new call replaces the function and restarts the timer.
void WatcherLoop::CheckAfter(std::chrono::milliseconds delay, std::function<void()> check) {
    state_->onCheck = std::move(check);
    // A coarse timer may fire up to a twentieth late, which a wait of minutes does not notice, and
    // lets the system batch the wake-up with others.
    state_->check.setTimerType(delay < std::chrono::seconds(20) ? Qt::PreciseTimer
                                                                : Qt::CoarseTimer);
    // A moment already past gives a negative delay, which becomes 0 and fires on the next turn of
    // the loop.
    state_->check.start(std::max(delay, std::chrono::milliseconds(0)));
}

void WatcherLoop::CancelCheck() {
    state_->check.stop();
    state_->onCheck = nullptr;
}

// A chore runs until the loop object is destroyed. Very coarse timers keep only whole-second
// accuracy, so this suits long periods.
void WatcherLoop::Every(std::chrono::milliseconds period, std::function<void()> chore) {
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(chore));
    timer->start(period);
    state_->chores.push_back(std::move(timer));
}

void WatcherLoop::OnTermination(std::function<void()> handler) {
    state_->onTermination = std::move(handler);
}

int WatcherLoop::Run() {
    return QCoreApplication::exec();
}

void WatcherLoop::Quit(int status) {
    QCoreApplication::exit(status);
}

} // namespace quillmere
