#include "slideshow/Applet.h"

#include "toolkit/Application.h"
#include "toolkit/ForeignWindow.h"

#include <memory>
#include <optional>

using namespace quillmere;

TAppletMain* AppletMain = nullptr;

void RunPreviewApplet(std::int32_t hostWindow) {
    const auto host = static_cast<std::uint32_t>(hostWindow);
    const std::optional<QSize> size = ForeignWindowSize(host);
    if (!size)
        return;
    const auto applet = std::make_unique<TAppletMain>();
    AppletMain = applet.get();
    EmbedInForeignWindow(AppletMain, host);
    AppletMain->setGeometry(0, 0, size->width(), size->height());
    // A plain quit may never return while the applet lives inside a foreign window.
    WatchForeignWindow(host, [] { ExitApplication(); });
    AppletMain->ShowModal();
    AppletMain = nullptr;
}
