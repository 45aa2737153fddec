#pragma once
// GNOME's own display settings as mutter keeps them (org.gnome.Mutter.DisplayConfig on the
// session bus): which monitor the desktop calls primary. Wayland tells clients no primary output;
// on GNOME this is where it is.
#include <QString>
#include <functional>

class QObject;

namespace quillmere {

// The connector name of the monitor mutter calls primary ("Meta-0", "DP-1"; Wayland names each
// output after it), from one call answered within MutterAnswerMs; empty when there is no session
// bus or no mutter, it does not answer in time, or its answer is not what GetCurrentState says.
QString MutterPrimaryMonitorName();

// MutterPrimaryMonitorName, asked once and then kept until mutter says its monitors changed or
// the display settings' name changes hands (mutter restarting): a caller that asks on every
// output change pays the bus call once per change. An answer that did not come in time is not
// kept. Needs the application object (without one it asks every time) and its thread; the drop
// is heard from that thread's event loop, and WatchMutterMonitors' `onChange` runs after it.
QString KnownMutterPrimaryMonitorName();

// Calls `onChange` (on the UI thread, for as long as `context` lives) whenever mutter says its
// monitors changed, a new primary among them, once the kept answer is dropped. Nothing without a
// session bus or an application object.
void WatchMutterMonitors(QObject* context, const std::function<void()>& onChange);

inline constexpr int MutterAnswerMs = 500;

} // namespace quillmere
