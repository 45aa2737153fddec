#pragma once
// The program's one way to run work off the UI thread and hand what it makes back: jobs run through
// QtConcurrent on a pool of worker threads, and their results and progress reach the UI thread
// through its event loop.
//
// Threads. A job's work runs on a worker of its lane: the program lane (one thread per core), or a
// narrower lane of its own that bounds how many of its jobs run at once (the show's two decodes).
// Lanes work before the application object exists: the start-up read-ahead runs on the program lane
// while the toolkit starts, and its result is taken by waiting (Wait), which needs no event loop.
//
// Delivery. A job started with a receiver calls its `done` with the result, and any call it told
// (JobControl::Tell), on the receiver's thread, from that thread's event loop, in the order they
// were made, with the result last. A delivery never runs inside another delivery on the same
// thread: when one opens a nested loop (a modal box), every other delivery waits until it returns.
// Nothing is delivered once the receiver is destroyed or the job cancelled, and nothing is
// delivered without an event loop running on the receiver's thread.
//
// Cancellation. Cancel sets the flag the work is given; the work looks at it as often as its
// promise of a prompt stop needs (the JPEG decoder: every row of macroblocks). A cancelled job that
// has not started never runs its work. The handle does not cancel when destroyed: its owner says
// when.
//
// Exit. When the application object is destroyed, every job still running is cancelled and its end
// awaited, lane by lane: no worker runs the program's work after that object. A process without one
// ends its jobs the same way at its exit. Work must therefore end soon after its flag is set.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace quillmere {

namespace background {

// A call for the receiver's thread: a told call, or the hand-over of the result.
using Mail = std::function<void()>;

// What a running job and its handle share.
struct JobState {
    std::atomic<bool> cancel = false;
    // Read and reset only on the receiver's thread, which is the starting thread.
    QPointer<QObject> receiver;
    // Null for a job without a receiver; otherwise finished when the work returns.
    std::shared_ptr<QPromise<Mail>> mail;
};

// Sets up the delivery of `job`'s mail to its receiver (see Delivery); on the starting thread.
void WatchMail(const std::shared_ptr<JobState>& job);

// The registry behind the exit rule: a job is known from its start until its work returns.
void Enlist(const std::shared_ptr<JobState>& job);
void Discharge(const std::shared_ptr<JobState>& job);

} // namespace background

// What the work of a job is given: its cancel flag, and a way to tell the receiver as it goes.
class JobControl {
public:
    explicit JobControl(std::shared_ptr<background::JobState> job) : job_(std::move(job)) {}
    // Set by Cancel, or at the application object's end.
    const std::atomic<bool>& CancelFlag() const { return job_->cancel; }
    bool Cancelled() const { return job_->cancel; }
    // Delivers `call` on the receiver's thread, before the result and after what was told before;
    // does nothing for a job without a receiver. Callable from the work only.
    void Tell(std::function<void()> call) const {
        if (job_->mail && !job_->cancel)
            job_->mail->addResult(std::move(call));
    }

private:
    std::shared_ptr<background::JobState> job_;
};

// A started job, handled by the thread that started it. Copies share the job.
template <class T> class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(std::shared_ptr<background::JobState> job, QFuture<std::optional<T>> future)
        : job_(std::move(job)), future_(std::move(future)) {}

    bool Started() const { return job_ != nullptr; }
    // Sets the work's cancel flag: a job not yet running never runs, and nothing more of it is
    // delivered. Safe from any thread; does nothing for a job not started.
    void Cancel() const {
        if (job_)
            job_->cancel = true;
    }
    // The work has returned (or been skipped, being cancelled before it ran).
    bool Ended() const { return job_ && future_.isFinished(); }
    // Waits for the work to return, without an event loop, and gives its result: nothing when the
    // job was cancelled before its work ran, has a receiver (which gets the result), or none was
    // started. At most once per job. Work not yet begun may run on the calling thread.
    std::optional<T> Wait() {
        if (!job_)
            return std::nullopt;
        future_.waitForFinished();
        std::optional<T> result = future_.takeResult();
        job_.reset();
        return result;
    }

private:
    std::shared_ptr<background::JobState> job_;
    QFuture<std::optional<T>> future_;
};

// Workers for jobs: at most `width` of a lane's jobs run at once; the others wait in the order
// they were started. Destroying a lane cancels nothing and waits for its jobs to end (owners
// cancel theirs first). Lanes, ProgramLane's included, are used from the UI thread or a worker.
class BackgroundLane {
public:
    explicit BackgroundLane(int width);
    ~BackgroundLane();
    BackgroundLane(const BackgroundLane&) = delete;
    BackgroundLane& operator=(const BackgroundLane&) = delete;

    int Width() const;

    // Runs `work(JobControl&)` on a worker; its result waits for Wait. The work must not throw.
    template <class Work> auto Start(Work work) {
        return Launch(nullptr, std::move(work), [](auto&&) {});
    }
    // Runs `work(JobControl&)` on a worker and hands its result to `done(result)` on the
    // receiver's thread (see Delivery). The receiver lives on the calling thread.
    template <class Work, class Done> auto Start(QObject* receiver, Work work, Done done) {
        return Launch(receiver, std::move(work), std::move(done));
    }

    // Lets another worker run while the calling worker of this lane waits for something that work
    // on this lane must make; a no-op on a thread that is not one of its workers. Pair with
    // ResumeWaiting, on the same thread.
    bool LendWhileWaiting();
    void ResumeWaiting(bool lent);

private:
    struct Pool;
    std::unique_ptr<Pool> pool_;

    QThreadPool& Threads();

    template <class Work, class Done> auto Launch(QObject* receiver, Work work, Done done) {
        using T = std::invoke_result_t<Work&, JobControl&>;
        auto job = std::make_shared<background::JobState>();
        if (receiver) {
            job->receiver = receiver;
            job->mail = std::make_shared<QPromise<background::Mail>>();
            job->mail->start();
            background::WatchMail(job);
        }
        background::Enlist(job);
        QFuture<std::optional<T>> future = QtConcurrent::run(
            &Threads(),
            [job, work = std::move(work), done = std::move(done)]() mutable -> std::optional<T> {
                // However the work ends: the mail finished, the job discharged (the exit waits for
                // it until then).
                struct EndOfWork {
                    const std::shared_ptr<background::JobState>& job;
                    ~EndOfWork() { background::Discharge(job); }
                } discharge{job};
                if (job->cancel)
                    return std::nullopt;
                JobControl control(job);
                std::optional<T> result(work(control));
                if (!job->mail)
                    return result;
                // The mail store keeps its calls until the watcher goes: the result is moved out
                // of its holder when delivered, not copied.
                auto holder = std::make_shared<std::optional<T>>(std::move(result));
                control.Tell([done = std::move(done), holder]() mutable {
                    done(std::move(**holder));
                    holder->reset();
                });
                return std::nullopt;
            });
        return BackgroundJob<T>(std::move(job), std::move(future));
    }
};

// The program lane: one worker per core, made on first use (possibly before the application
// object) and ended, like every lane's jobs, at that object's end.
BackgroundLane& ProgramLane();

// The exit rule, for a process to call at its end when it has no application object, and called
// by the application object's destruction: cancels every job and waits for every lane's work.
void EndBackgroundWork();

} // namespace quillmere
