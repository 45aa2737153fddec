#include "dialog/PhotoLibraryBuilder.h"

#include <chrono>

namespace quillmere {

namespace {

// How often a job waiting for its go-ahead looks whether it was cancelled meanwhile.
constexpr std::chrono::milliseconds kCancelLook{100};

} // namespace

PhotoLibraryBuilder::PhotoLibraryBuilder(QObject* parent) : QObject(parent) {}

PhotoLibraryBuilder::~PhotoLibraryBuilder() {
    job_.Cancel();
    // A job waiting for its go-ahead gets the answer the dropped request would have given.
    Decide(false);
    job_.Wait();
}

bool PhotoLibraryBuilder::Start(PhotoBuild build) {
    if (running_)
        return false;
    running_ = true;
    // A stop of the build before, which has ended, stays with that build.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    {
        const std::lock_guard lock(decisionMutex_);
        goAhead_.reset();
    }
    job_ = ProgramLane().Start(
        this,
        [this, build = std::move(build), stop = stop_](JobControl& control) mutable {
            PhotoBuildHooks hooks;
            hooks.progress = [this, &control](std::size_t done, std::size_t total) {
                control.Tell([this, done = static_cast<int>(done),
                              total = static_cast<int>(total)] { emit Progress(done, total); });
            };
            hooks.cancelled = [&control, stop] { return *stop || control.Cancelled(); };
            hooks.goAhead = [this, &control] { return AwaitGoAhead(control); };
            return BuildPhotoLibrary(std::move(build), hooks);
        },
        [this](const PhotoBuildReport& report) {
            running_ = false;
            emit Finished(report);
        });
    return true;
}

void PhotoLibraryBuilder::Cancel() {
    *stop_ = true;
}

bool PhotoLibraryBuilder::AwaitGoAhead(const JobControl& control) {
    // Told after the progress, in order; a job cancelled by the destructor tells nothing more,
    // and the destructor answers instead.
    control.Tell([this, stop = stop_] {
        // On the UI thread, where Cancel is called: a cancel made before this point wins.
        const bool go = !*stop;
        Decide(go);
        if (go)
            emit Writing();
    });
    // The UI thread may itself be waiting for work of the program lane meanwhile.
    BackgroundLane& lane = ProgramLane();
    const bool lent = lane.LendWhileWaiting();
    bool go = false;
    {
        std::unique_lock lock(decisionMutex_);
        // Cancelled, the job may never see its request delivered (the program's end cancels
        // every job before it waits for them): then nothing is written.
        while (!decided_.wait_for(lock, kCancelLook, [this] { return goAhead_.has_value(); }))
            if (control.Cancelled())
                break;
        go = goAhead_.value_or(false);
    }
    lane.ResumeWaiting(lent);
    return go;
}

void PhotoLibraryBuilder::Decide(bool go) {
    {
        const std::lock_guard lock(decisionMutex_);
        if (!goAhead_)
            goAhead_ = go;
    }
    decided_.notify_all();
}

} // namespace quillmere
