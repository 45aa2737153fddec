#include "toolkit/process/WatcherLoop.h"

#include "toolkit/process/TerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>

namespace quillmere {

struct WatcherLoop::State {
    std::unique_ptr<QCoreApplication> app;
    QTimer check;
    std::function<void()> onCheck;
    std::function<void()> onTermination;
    std::vector<std::unique_ptr<QTimer>> chores;
    std::unique_ptr<TerminationSignals> terminationSignals;
};

WatcherLoop::WatcherLoop(int& argc, char** argv) : state_(std::make_unique<State>()) {
    state_->app = std::make_unique<QCoreApplication>(argc, argv);
    state_->check.setSingleShot(true);
    QObject::connect(&state_->check, &QTimer::timeout, &state_->check, [this] {
        if (auto check = std::move(state_->onCheck))
            check();
    });
    state_->terminationSignals = std::make_unique<TerminationSignals>([this] {
        if (state_->onTermination)
            state_->onTermination();
        else
            Quit(0);
    });
}

WatcherLoop::~WatcherLoop() {
    state_->terminationSignals.reset();
    state_->chores.clear();
    state_->check.stop();
    state_->app.reset();
}

std::chrono::milliseconds WatcherLoop::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void WatcherLoop::CheckAfter(std::chrono::milliseconds delay, std::function<void()> check) {
    state_->onCheck = std::move(check);
    // A coarse timer may fire up to a twentieth late, which a wait of minutes does not notice, and
    // lets the system batch the wake-up with others.
    state_->check.setTimerType(delay < std::chrono::seconds(20) ? Qt::PreciseTimer
                                                                : Qt::CoarseTimer);
    state_->check.start(std::max(delay, std::chrono::milliseconds(0)));
}

void WatcherLoop::CancelCheck() {
    state_->check.stop();
    state_->onCheck = nullptr;
}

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

void WatcherLoop::EndAtOnceOnTermination(bool atOnce) {
    TerminationSignals::EndAtOnce(atOnce);
}

int WatcherLoop::Run() {
    return QCoreApplication::exec();
}

void WatcherLoop::Quit(int status) {
    QCoreApplication::exit(status);
}

} // namespace quillmere
