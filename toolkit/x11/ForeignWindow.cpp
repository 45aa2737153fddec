#include "toolkit/x11/ForeignWindow.h"

#include "toolkit/display/DisplayPlatform.h"

#include <QGuiApplication>
#include <QTimer>
#include <memory>

namespace quillmere {

namespace {

// Reports the end of a window once, after the X event handler that heard of it has returned.
class GoneReport {
public:
    explicit GoneReport(std::function<void()> onGone) : onGone_(std::move(onGone)) {}

    void operator()() {
        if (reported_)
            return;
        reported_ = true;
        // Leave the X event handler before the program starts to wind down.
        QTimer::singleShot(0, qGuiApp, onGone_);
    }

private:
    std::function<void()> onGone_;
    bool reported_ = false;
};

std::unique_ptr<ForeignWindowWatch>& GoneWatch() {
    static std::unique_ptr<ForeignWindowWatch> watch;
    return watch;
}

} // namespace

std::optional<QSize> ForeignWindowSize(std::uint32_t id) {
    return Display().ForeignWindowSize(id);
}

void EmbedInForeignWindow(QWidget* widget, std::uint32_t id) {
    Display().EmbedInForeignWindow(widget, id);
}

void WatchForeignWindow(std::uint32_t id, std::function<void()> onGone) {
    auto& watch = GoneWatch();
    watch.reset();
    const auto report = std::make_shared<GoneReport>(std::move(onGone));
    watch = Display().WatchWindow(
        id, [report] { (*report)(); }, nullptr);
    // Off X11, or with the window destroyed before the watch's event mask took effect (which
    // then sends nothing), no event ever comes.
    if (!watch || !ForeignWindowSize(id))
        (*report)();
}

} // namespace quillmere
