#pragma once
// News that the desktop took the keyboard away from the program's windows: on Wayland a shell
// acts on some keys itself (GNOME's Super opens its overview, Alt+Tab switches windows, Alt+F2
// opens its command prompt) and the program sees no key at all, only its windows losing the
// keyboard. There the loss is the one sign of the key.
#include <functional>

class QObject;

namespace quillmere {

// Calls `onTaken` (on the UI thread, for as long as `context` lives) each time, after one of the
// program's windows has had the keyboard, none of them has it for TakenAfterMs in a row: a move of
// the keyboard from one of its windows to another is no loss. Nothing happens on X11, where the
// full-screen program holds the keyboard itself and a focus change there means no key.
void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken);

inline constexpr int KeyboardTakenAfterMs = 200;

} // namespace quillmere
