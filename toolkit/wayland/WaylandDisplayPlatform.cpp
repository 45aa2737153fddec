#include "toolkit/wayland/WaylandDisplayPlatform.h"

#include "toolkit/display/KeyboardTaken.h"
#include "toolkit/wayland/DesktopPrimaryScreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace quillmere {

namespace {

// Qt's Wayland platform keeps one cursor shape for the whole seat and, when the pointer enters a
// window, sends it again only when it differs from the last one sent: a window that enters with
// the seat already "blank" is left with whatever cursor the compositor shows. Going through
// another shape on each entry makes the blank one go out under the new entry.
class BlankCursorOnEntry : public QObject {
public:
    explicit BlankCursorOnEntry(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Enter) {
            window_->setCursor(Qt::ArrowCursor);
            window_->setCursor(Qt::BlankCursor);
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

QScreen* WaylandDisplayPlatform::PrimaryScreen() const {
    return DesktopPrimaryScreen();
}

void WaylandDisplayPlatform::WatchOutputs(QObject* context, const std::function<void()>& onChange) {
    DisplayPlatform::WatchOutputs(context, onChange);
    WatchDesktopPrimary(context, [context, onChange] {
        QMetaObject::invokeMethod(context, onChange, Qt::QueuedConnection);
    });
}

void WaylandDisplayPlatform::HideCursorOver(QWidget* window) {
    DisplayPlatform::HideCursorOver(window);
    new BlankCursorOnEntry(window);
}

void WaylandDisplayPlatform::WatchKeyboardTaken(QObject* context,
                                                const std::function<void()>& onTaken) {
    if (!qGuiApp)
        return;
    auto* confirm = new QTimer(context);
    confirm->setSingleShot(true);
    confirm->setInterval(KeyboardTakenAfterMs);
    auto hadKeyboard =
        std::make_shared<bool>(QGuiApplication::applicationState() == Qt::ApplicationActive);
    QObject::connect(confirm, &QTimer::timeout, context, [onTaken] {
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            onTaken();
    });
    // The compositor says which surface has the keyboard; the toolkit makes of that the
    // application's state, active while any of its windows has it.
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, context,
                     [confirm, hadKeyboard](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             *hadKeyboard = true;
                             confirm->stop();
                         } else if (*hadKeyboard) {
                             confirm->start();
                         }
                     });
}

} // namespace quillmere
