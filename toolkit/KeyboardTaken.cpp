#include "toolkit/KeyboardTaken.h"

#include <QGuiApplication>
#include <QTimer>
#include <memory>

namespace quillmere {

void WatchKeyboardTaken(QObject* context, const std::function<void()>& onTaken) {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("wayland"))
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
