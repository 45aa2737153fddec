#pragma once
// KDE Plasma's primary output on Wayland: KWin (5.27 on) tells its clients the order in which
// desktop components go on the outputs through kde_output_order_v1, the primary output first, and
// tells it again on each change. Needs the process's application object and its thread.
#include <functional>
#include <optional>
#include <string>

class QObject;

namespace quillmere {

// The name (wl_output's, as QScreen::name() has it on Wayland) of the output KWin orders first;
// nothing where $WAYLAND_DISPLAY is unset, does not connect or offers no kde_output_order_v1, or
// the first list does not come within a second. The first call opens a connection of its own and
// waits for that list; the connection then follows KWin's changes until the application object
// goes (or the compositor closes it: then nothing, as before the first list).
std::optional<std::string> KdePrimaryOutput();

// Calls `onChange` on the UI thread each time KWin names another output first, for as long as
// `context` lives; nothing where KdePrimaryOutput is nothing.
void WatchKdePrimaryOutput(QObject* context, const std::function<void()>& onChange);

} // namespace quillmere
