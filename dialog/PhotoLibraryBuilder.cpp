#include "dialog/PhotoLibraryBuilder.h"

#include <QMetaObject>

namespace quillmere {

PhotoLibraryBuilder::PhotoLibraryBuilder(QObject* parent) : QObject(parent) {}

PhotoLibraryBuilder::~PhotoLibraryBuilder() {
    cancel_ = true;
    // A worker waiting for its go-ahead gets the answer the dropped request would have given.
    Decide(false);
    if (worker_.joinable())
        worker_.join();
}

bool PhotoLibraryBuilder::Start(PhotoBuild build) {
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join();
    running_ = true;
    cancel_ = false;
    {
        const std::lock_guard lock(decisionMutex_);
        goAhead_.reset();
    }
    worker_ = std::jthread([this, build = std::move(build)]() mutable { Run(std::move(build)); });
    return true;
}

void PhotoLibraryBuilder::Cancel() {
    cancel_ = true;
}

bool PhotoLibraryBuilder::AwaitGoAhead() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            // On the UI thread, where Cancel is called: a cancel made before this point wins.
            const bool go = !cancel_;
            Decide(go);
            if (go)
                emit Writing();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(decisionMutex_);
    decided_.wait(lock, [this] { return goAhead_.has_value(); });
    return *goAhead_;
}

void PhotoLibraryBuilder::Decide(bool go) {
    {
        const std::lock_guard lock(decisionMutex_);
        if (!goAhead_)
            goAhead_ = go;
    }
    decided_.notify_all();
}

void PhotoLibraryBuilder::Run(PhotoBuild build) {
    PhotoBuildHooks hooks;
    hooks.progress = [this](std::size_t done, std::size_t total) {
        QMetaObject::invokeMethod(
            this,
            [this, done = static_cast<int>(done), total = static_cast<int>(total)] {
                emit Progress(done, total);
            },
            Qt::QueuedConnection);
    };
    hooks.cancelled = [this] { return cancel_.load(); };
    hooks.goAhead = [this] { return AwaitGoAhead(); };
    PhotoBuildReport report = BuildPhotoLibrary(std::move(build), hooks);
    QMetaObject::invokeMethod(
        this,
        [this, report = std::move(report)] {
            running_ = false;
            emit Finished(report);
        },
        Qt::QueuedConnection);
}

} // namespace quillmere
