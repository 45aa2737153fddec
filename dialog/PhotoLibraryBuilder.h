#pragma once
// Building the user's library from photo folders on worker threads, for the settings dialog: the
// dialog stays responsive, hears of the progress, and may cancel. The library file is replaced
// atomically, and only once every picture is done; a cancelled or failed build leaves the file as
// it was.
#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quillmere {

class PhotoLibraryBuilder : public QObject {
    Q_OBJECT
public:
    explicit PhotoLibraryBuilder(QObject* parent = nullptr);
    // Cancels a running build and waits for its threads (the file stays as it was).
    ~PhotoLibraryBuilder() override;

    // Starts building from `folders`, every picture fitted into `area`, to be written to `target`.
    // False, doing nothing, while a build runs.
    bool Start(std::vector<std::string> folders, QSize area, std::string target);
    // Asks the running build to stop: Finished follows once the pictures in hand are done.
    void Cancel();
    bool Running() const { return running_; }

signals:
    // `done` of `total` pictures read and fitted.
    void Progress(int done, int total);
    // The build ended: `written` when the library file was replaced; `message` says what happened
    // (how many pictures, what was skipped, or why nothing was written).
    void Finished(bool written, bool cancelled, const QString& message);

private:
    std::jthread worker_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;

    void Run(std::vector<std::string> folders, QSize area, const std::string& target);
};

} // namespace quillmere
