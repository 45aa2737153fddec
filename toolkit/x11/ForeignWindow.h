#pragma once
// Windows of other processes, given by their X11 window id: checking one, living inside one, and
// noticing when it goes away. All functions need the X11 platform; elsewhere no id names a window.
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace quillmere {

// The size of foreign window `id`, asked of the X server; nothing when `id` names no window
// (including 0) or the program does not run on X11.
std::optional<QSize> ForeignWindowSize(std::uint32_t id);

// Makes top-level `widget` a child window of foreign window `id`, at (0, 0) of its parent and on
// the parent's own screen (also when that is another X screen of the display than DISPLAY names);
// call once, before showing the widget, with an id that ForeignWindowSize has confirmed. The
// foreign window's handle stays alive for the program's life (it is never deleted: that would
// destroy the other process's window).
void EmbedInForeignWindow(QWidget* widget, std::uint32_t id);

// Calls `onGone` once, on the UI thread, when foreign window `id` is destroyed; also when it is
// already gone at the time of this call. One watch per program; a later call replaces it.
// Selects the window's structure events (its size changes too) for this connection.
void WatchForeignWindow(std::uint32_t id, std::function<void()> onGone);

} // namespace quillmere
