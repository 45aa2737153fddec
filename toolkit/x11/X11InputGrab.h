#pragma once
// Holding the X keyboard and pointer for a window that covers the screen, so that keys and the
// mouse reach it whatever window has the input focus. X11DisplayPlatform's; for it only.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

class QWidget;

namespace quillmere {

class X11InputGrab : public QObject {
    Q_OBJECT
public:
    // Starts grabbing the keyboard and the pointer for `window` (top-level, being shown; it owns
    // the grab object). Events keep going to the program's own windows as usual; events meant for
    // other clients' windows come to `window`. While `window` is not yet viewable or another client
    // holds a grab, the attempt is repeated every 50 ms for up to 2 s; after that the program goes
    // on without the part it did not get.
    //
    // While it lives, the focus changes that only report a keyboard grab starting or ending are
    // kept from the toolkit: the grab must not move the program's idea of the focused window (a
    // box shown over `window` keeps its keys when the grab comes after it).
    explicit X11InputGrab(QWidget* window);
    // Releases what it holds.
    ~X11InputGrab() override;

    bool HasKeyboard() const { return keyboard_; }
    bool HasPointer() const { return pointer_; }

private:
    // Drops FocusIn and FocusOut events whose mode says a grab started or ended.
    class GrabFocusFilter : public QAbstractNativeEventFilter {
    public:
        bool nativeEventFilter(const QByteArray& eventType, void* message,
                               qintptr* result) override;
    };

    void Attempt();

    QWidget* window_;
    QTimer retry_;
    int attemptsLeft_ = 40;
    bool keyboard_ = false;
    bool pointer_ = false;
    GrabFocusFilter focusFilter_;
};

} // namespace quillmere
