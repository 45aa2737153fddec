#pragma once
// The program as a client of the X server: Qt's own connection, and watches on the structure events
// (size changes, destruction) of one window, usually another client's. For the toolkit's X11 units;
// nothing outside the toolkit includes this header.
#include <QAbstractNativeEventFilter>
#include <QSize>
#include <cstdint>
#include <functional>
#include <xcb/xcb.h>

namespace quillmere {

// Qt's connection to the X server; null when the program does not run on X11 or before the
// application object exists. Owned by Qt.
xcb_connection_t* X11Connection();

// Hears the structure events of one X window for as long as the object lives. Each watch selects
// the window's structure events on Qt's connection itself (added to what the connection already
// selects there, such as Qt's own mask on the root window), so watches on the same window do not
// depend on one another. The handlers run on the UI thread from within Qt's X event handling:
// one that ends the program should leave that handler first (a queued call).
class X11StructureWatch : public QAbstractNativeEventFilter {
public:
    // Starts hearing `window`'s events: `onDestroyed` when it is destroyed, `onConfigured` with its
    // size in device pixels after any change of it (either may be empty). Off X11 it hears
    // nothing and Listening() is false. The selection is flushed before the constructor returns,
    // but a window destroyed meanwhile sends nothing: a caller that must know asks once more.
    X11StructureWatch(std::uint32_t window, std::function<void()> onDestroyed,
                      std::function<void(QSize)> onConfigured);
    // Stops hearing; the event selection on the window stays (it costs the server nothing).
    ~X11StructureWatch() override;
    X11StructureWatch(const X11StructureWatch&) = delete;
    X11StructureWatch& operator=(const X11StructureWatch&) = delete;

    bool Listening() const { return listening_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

private:
    std::uint32_t window_;
    std::function<void()> onDestroyed_;
    std::function<void(QSize)> onConfigured_;
    bool listening_ = false;
};

} // namespace quillmere
