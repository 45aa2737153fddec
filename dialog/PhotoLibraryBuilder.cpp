/*
 * Builds a picture library on a worker thread and reports back through calls queued to the
 * builder's own thread. Start hands the folders to Run, where BuildPictures calls the Relay for
 * each event; Run then writes the file and queues the final step. The threads share the atomic
 * cancel flag, while running_ changes only in Start and in that queued step, so it needs no lock
 * as long as Start is called on the builder's thread.
 */
#include "dialog/PhotoLibraryBuilder.h"

#include "data/LibraryFormat.h"
#include "toolkit/FileIO.h"
#include "tools/LibraryBuild.h"

#include <QMetaObject>
#include <QPointer>
#include <span>

namespace quillmere {

namespace {

// Tells the builder's owner on the UI thread; calls for a builder gone by then are dropped.
class Relay : public BuildListener {
public:
    Relay(PhotoLibraryBuilder* builder, const std::atomic<bool>& cancel)
        : builder_(builder), cancel_(cancel) {}

    void Skipped(const std::string& path, const std::string& reason) override {
        // Only the first reason is kept for the report; the number of skipped files comes from the
        // outcome.
        if (firstSkip.empty())
            firstSkip = path + ": " + reason;
    }
    void Chose(std::size_t found, std::size_t, ChoiceRule rule) override {
        chose = std::to_string(found) + " pictures found: 1000 taken, " + DescribeChoiceRule(rule);
    }
    void Started(std::size_t total) override { Tell(0, total); }
    void PictureDone(std::size_t done, std::size_t total, const std::string&,
                     const IntakePicture&) override {
        Tell(done, total);
    }
    bool Cancelled() override { return cancel_; }

    std::string firstSkip;
    std::string chose;

private:
    PhotoLibraryBuilder* builder_;
    const std::atomic<bool>& cancel_;

    void Tell(std::size_t done, std::size_t total) {
        // The lambda copies the pointer and the numbers, because the Relay lives on the worker's
        // stack and may be gone when the call is delivered.
        QMetaObject::invokeMethod(
            builder_,
            [builder = builder_, done = static_cast<int>(done), total = static_cast<int>(total)] {
                emit builder->Progress(done, total);
            },
            Qt::QueuedConnection);
    }
};

// Three entries and one skipped file give "3 pictures; skipped 1 file, first " followed by the
// path and reason the relay kept.
std::string Summary(const BuildOutcome& outcome, const Relay& relay) {
    std::string text = std::to_string(outcome.entries.size()) +
                       (outcome.entries.size() == 1 ? " picture" : " pictures");
    if (!relay.chose.empty())
        text += " (" + relay.chose + ")";
    if (outcome.skipped > 0)
        text += "; skipped " + std::to_string(outcome.skipped) +
                (outcome.skipped == 1 ? " file" : " files") + ", first " + relay.firstSkip;
    return text;
}

} // namespace

PhotoLibraryBuilder::PhotoLibraryBuilder(QObject* parent) : QObject(parent) {}

PhotoLibraryBuilder::~PhotoLibraryBuilder() {
    // The flag goes up before the join, so the wait is for a build that is stopping. The join must
    // end before the members go, since Run uses them.
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

bool PhotoLibraryBuilder::Start(std::vector<std::string> folders, QSize area, std::string target) {
    if (running_)
        return false;
    // Once running_ is false the old thread has already posted its last call, so this join is
    // short. It comes before cancel_ is cleared, so the old build cannot see the new value.
    if (worker_.joinable())
        worker_.join();
    // Both are set before the thread exists; a cancel left over from the last build would
    // otherwise stop this one at once.
    running_ = true;
    cancel_ = false;
    worker_ = std::jthread(
        [this, folders = std::move(folders), area, target = std::move(target)]() mutable {
            Run(std::move(folders), area, target);
        });
    return true;
}

void PhotoLibraryBuilder::Cancel() {
    cancel_ = true;
}

void PhotoLibraryBuilder::Run(std::vector<std::string> folders, QSize area,
                              const std::string& target) {
    Relay relay(this, cancel_);
    BuildRequest request;
    request.inputs = std::move(folders);
    request.rules.fit = area;
    const BuildOutcome outcome = BuildPictures(request, relay);
    bool written = false;
    std::string message;
    if (outcome.failure) {
        message = outcome.cancelled
                      ? "Cancelled: the library is as it was."
                      : "Nothing built: " + *outcome.failure + ". The library is as it was.";
    } else {
        // These spans point at the bytes in outcome.entries, which must stay in place until
        // BuildLibrary has returned.
        const std::vector<std::span<const std::uint8_t>> spans(outcome.entries.begin(),
                                                               outcome.entries.end());
        written = WriteFileAtomically(target, BuildLibrary(spans));
        message =
            written ? "Built " + Summary(outcome, relay) + "."
                    : "Cannot write " + target + " (is the disk full?). The library is as it was.";
    }
    // running_ falls just before Finished is emitted, on the builder's thread, so a slot that
    // hears Finished may call Start again.
    QMetaObject::invokeMethod(
        this,
        [this, written, cancelled = outcome.cancelled, text = QString::fromStdString(message)] {
            running_ = false;
            emit Finished(written, cancelled, text);
        },
        Qt::QueuedConnection);
}

} // namespace quillmere
