#include "slideshow/Hack.h"

#include "slideshow/THackMain.h"
#include "toolkit/display/ScreenWatch.h"
#include "toolkit/ui/Application.h"
#include "toolkit/x11/ForeignWindow.h"
#include "toolkit/x11/HostWindow.h"

#include <optional>

namespace quillmere {

bool StartHack(std::uint32_t host) {
    if (host == 0)
        host = RootWindowId();
    const std::optional<QSize> size = ForeignWindowSize(host);
    if (!size)
        return false;
    THackMain* hack = CreateForm<THackMain>();
    EmbedInHostWindow(hack, host);
    hack->FitHost(*size, SmallestScreenSize());
    WatchHostWindowSize(
        host, [hack](QSize devicePixels) { hack->FitHost(devicePixels, SmallestScreenSize()); });
    // A plain quit may never return while the hack lives inside a foreign window.
    WatchForeignWindow(host, [] { ExitApplication(); });
    return true;
}

} // namespace quillmere
