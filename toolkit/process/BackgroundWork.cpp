#include "toolkit/process/BackgroundWork.h"

#include <QCoreApplication>
#include <QThread>

#include <deque>
#include <mutex>
#include <set>

namespace quillmere {

struct BackgroundLane::Pool {
    QThreadPool threads;
};

namespace background {

namespace {

struct Registry {
    std::mutex lock;
    std::set<std::shared_ptr<JobState>> jobs;
    std::set<QThreadPool*> lanes;
    // Qt forgets its post routines once it has called them: set again for the next application
    // object, if a process makes another.
    bool exitHooked = false;
};

Registry& Jobs() {
    static Registry registry;
    return registry;
}

void EndAtApplicationExit() {
    {
        const std::lock_guard hold(Jobs().lock);
        Jobs().exitHooked = false;
    }
    EndBackgroundWork();
}

// The deliveries of one thread: the one running, and those that came while it ran.
struct Postbox {
    bool delivering = false;
    std::deque<std::pair<std::shared_ptr<JobState>, Mail>> waiting;
};

thread_local Postbox postbox;

bool Deliverable(const JobState& job) {
    return !job.cancel && job.receiver;
}

// Runs `mail` now, or, inside another delivery, once that one has returned.
void Hand(const std::shared_ptr<JobState>& job, Mail mail) {
    if (postbox.delivering) {
        postbox.waiting.emplace_back(job, std::move(mail));
        return;
    }
    if (!Deliverable(*job))
        return;
    // Ends this delivery; when it ends by an exception, what waited is posted again, each to its
    // own receiver, rather than lost.
    struct Round {
        ~Round() {
            postbox.delivering = false;
            for (auto& waiting : std::exchange(postbox.waiting, {}))
                if (Deliverable(*waiting.first))
                    QMetaObject::invokeMethod(
                        waiting.first->receiver.data(),
                        [job = waiting.first, call = std::move(waiting.second)]() mutable {
                            Hand(job, std::move(call));
                        },
                        Qt::QueuedConnection);
        }
    } round;
    postbox.delivering = true;
    mail();
    while (!postbox.waiting.empty()) {
        auto [nextJob, nextMail] = std::move(postbox.waiting.front());
        postbox.waiting.pop_front();
        if (Deliverable(*nextJob))
            nextMail();
    }
}

} // namespace

void WatchMail(const std::shared_ptr<JobState>& job) {
    // A child of the receiver: gone with it, and with it every call not yet delivered.
    auto* watcher = new QFutureWatcher<Mail>(job->receiver.data());
    QObject::connect(watcher, &QFutureWatcherBase::resultReadyAt, watcher,
                     [watcher, job](int index) { Hand(job, watcher->future().resultAt(index)); });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(job->mail->future());
}

void Enlist(const std::shared_ptr<JobState>& job) {
    Registry& registry = Jobs();
    const std::lock_guard hold(registry.lock);
    registry.jobs.insert(job);
    if (!registry.exitHooked && QCoreApplication::instance()) {
        qAddPostRoutine(EndAtApplicationExit);
        registry.exitHooked = true;
    }
}

void Discharge(const std::shared_ptr<JobState>& job) {
    if (job->mail)
        job->mail->finish();
    Registry& registry = Jobs();
    const std::lock_guard hold(registry.lock);
    registry.jobs.erase(job);
}

} // namespace background

BackgroundLane::BackgroundLane(int width) : pool_(std::make_unique<Pool>()) {
    pool_->threads.setMaxThreadCount(width);
    background::Registry& registry = background::Jobs();
    const std::lock_guard hold(registry.lock);
    registry.lanes.insert(&pool_->threads);
}

BackgroundLane::~BackgroundLane() {
    {
        background::Registry& registry = background::Jobs();
        const std::lock_guard hold(registry.lock);
        registry.lanes.erase(&pool_->threads);
    }
    pool_->threads.waitForDone();
}

int BackgroundLane::Width() const {
    return pool_->threads.maxThreadCount();
}

QThreadPool& BackgroundLane::Threads() {
    return pool_->threads;
}

bool BackgroundLane::LendWhileWaiting() {
    if (!pool_->threads.contains(QThread::currentThread()))
        return false;
    pool_->threads.releaseThread();
    return true;
}

void BackgroundLane::ResumeWaiting(bool lent) {
    if (lent)
        pool_->threads.reserveThread();
}

BackgroundLane& ProgramLane() {
    // Ended at the application object's end; a process without one ends its jobs here.
    struct Program {
        BackgroundLane lane{QThread::idealThreadCount()};
        ~Program() { EndBackgroundWork(); }
    };
    static Program program;
    return program.lane;
}

void EndBackgroundWork() {
    background::Registry& registry = background::Jobs();
    std::set<QThreadPool*> lanes;
    {
        const std::lock_guard hold(registry.lock);
        for (const auto& job : registry.jobs)
            job->cancel = true;
        lanes = registry.lanes;
    }
    // A lane destroyed meanwhile waited for its own jobs: its owner destroys it on this thread
    // (the UI thread), so none goes while this waits.
    for (QThreadPool* lane : lanes)
        lane->waitForDone();
}

} // namespace quillmere
