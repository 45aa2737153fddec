#pragma once
// Building the user's library from photo folders as a job of the program lane (BackgroundWork.h),
// for the settings dialog: the dialog stays responsive, hears of the progress, and may cancel. The
// library file is replaced atomically, and only once every picture is done; a cancelled or failed
// build leaves the file as it was.
//
// Cancel: the job asks the UI thread for a go-ahead between the fitting and the write, so a
// Cancel made on the UI thread before Writing is emitted always leaves the file as it was; once
// Writing is emitted the write goes through.
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "dialog/BuildSummary.h"
#include "dialog/PhotoLibraryBuild.h"
#include "toolkit/process/BackgroundWork.h"

namespace quillmere {

class PhotoLibraryBuilder : public QObject {
    Q_OBJECT
public:
    explicit PhotoLibraryBuilder(QObject* parent = nullptr);
    // Cancels a running build and waits for its job (the file stays as it was).
    ~PhotoLibraryBuilder() override;

    // Starts `build`. False, doing nothing, while a build runs.
    bool Start(PhotoBuild build);
    // Asks the running build to stop: Finished follows once the pictures in hand are done. Stops
    // the build's work, not its job, whose delivery brings Finished.
    void Cancel();
    bool Running() const { return running_; }

signals:
    // `done` of `total` pictures read and fitted.
    void Progress(int done, int total);
    // Every picture is done and the file is being written: too late to cancel.
    void Writing();
    // The build ended; `report` says how (PhotoBuildReport).
    void Finished(const quillmere::PhotoBuildReport& report);

private:
    BackgroundJob<PhotoBuildReport> job_;
    // Set by Cancel; each build has its own, which its work shares.
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    bool running_ = false;
    std::mutex decisionMutex_;
    std::condition_variable decided_;
    std::optional<bool> goAhead_; // the UI thread's answer to AwaitGoAhead

    // In the job: asks the UI thread whether to write, and waits for the answer.
    bool AwaitGoAhead(const JobControl& control);
    void Decide(bool go);
};

} // namespace quillmere
