#include "toolkit/Cursor.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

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

QPoint CursorScreenPosition() {
    return QCursor::pos();
}

void HideCursorOver(QWidget* window) {
    window->setCursor(Qt::BlankCursor);
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        new BlankCursorOnEntry(window);
}

} // namespace quillmere
