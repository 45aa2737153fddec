#pragma once
// What the program's windows need from the display they run on, behind one interface: which
// outputs there are and which is primary, placing a window full screen on an output, holding the
// keyboard and pointer, hiding the cursor, news that the desktop took the keyboard, and living
// inside another client's window. One implementation per platform (X11DisplayPlatform,
// WaylandDisplayPlatform, NullDisplayPlatform), chosen once from the toolkit's platform; nothing
// else asks which platform the program runs on.
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QScreen;
class QWidget;

namespace quillmere {

// Hears of one foreign window for as long as it lives; see DisplayPlatform::WatchWindow.
class ForeignWindowWatch {
public:
    virtual ~ForeignWindowWatch() = default;
};

class DisplayPlatform {
public:
    virtual ~DisplayPlatform() = default;

    // The geometry of every output, in the coordinates windows are placed in (the toolkit's
    // device-independent pixels); empty when there is none.
    virtual std::vector<QRect> OutputGeometries() const;
    // The primary output as the desktop names it; null when there is no screen or (on the null
    // platform) the output has no screen of the toolkit's.
    virtual QScreen* PrimaryScreen() const;
    // The primary output's geometry; empty when there is no output.
    virtual QRect PrimaryOutputGeometry() const;
    // Calls `onChange` (on the UI thread, from the event loop, once the change is complete) when
    // an output is added or removed, another becomes primary, or one's geometry changes, for as
    // long as `context` lives.
    virtual void WatchOutputs(QObject* context, const std::function<void()>& onChange);

    // Places top-level `window` full screen on `output` (one of OutputGeometries).
    virtual void PlaceFullScreen(QWidget* window, const QRect& output);
    // Whether a shown full-screen window moves to another output only by being mapped anew.
    virtual bool MovesByRemapping() const { return false; }
    // Keeps the keyboard away from `window` where the keyboard can stay with the program's main
    // window (FullScreenWindow.h: KeepKeyboardAway).
    virtual void KeepKeyboardAway(QWidget* window);
    // Makes the cursor invisible over `window` and every child that keeps the default cursor.
    virtual void HideCursorOver(QWidget* window);
    // Holds the keyboard and the pointer for top-level `window` (being shown), which owns the
    // hold: it ends with the window. Nothing where no client can hold them.
    virtual void GrabInput(QWidget* window);
    // Calls `onTaken` (on the UI thread, for as long as `context` lives) when the desktop takes
    // the keyboard away from the program's windows (KeyboardTaken.h); nothing where it cannot.
    virtual void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken);

    // Foreign windows, named by X11 window ids (ForeignWindow.h, HostWindow.h); off X11 no id
    // names a window: no root, no size, no watch, and embedding does nothing.
    virtual std::uint32_t RootWindow() const { return 0; }
    virtual std::optional<QSize> ForeignWindowSize(std::uint32_t /*id*/) const {
        return std::nullopt;
    }
    virtual void EmbedInForeignWindow(QWidget* /*widget*/, std::uint32_t /*id*/) {}
    // Lets the parent window's cursor show through `widget`'s native window.
    virtual void UseParentCursor(QWidget* /*widget*/) {}
    // Hears foreign window `id`'s destruction and size changes (in device pixels) until the
    // watch is destroyed; the handlers run on the UI thread from within the platform's event
    // handling. Null where nothing can be heard. The handlers go by value: an implementation that
    // can hear the window keeps them, while this default keeps nothing.
    // NOLINTBEGIN(performance-unnecessary-value-param)
    virtual std::unique_ptr<ForeignWindowWatch>
    WatchWindow(std::uint32_t /*id*/, std::function<void()> /*onDestroyed*/,
                std::function<void(QSize)> /*onResized*/) {
        return nullptr;
    }
    // NOLINTEND(performance-unnecessary-value-param)
};

// The platform chosen for this process. The first call after the application object exists
// chooses it from the toolkit's platform (xcb: X11, wayland: Wayland, anything else such as
// offscreen or minimal: the null one) and keeps it to the end of the process; a call before the
// application object exists gets a null platform that is not kept. UI thread only.
DisplayPlatform& Display();

// Before any application object exists: whether the X display named by DISPLAY accepts a
// connection (one is opened and closed again); the toolkit's X platform ends the process when it
// does not.
bool X11DisplayAnswers();

} // namespace quillmere
