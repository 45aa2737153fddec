#include "toolkit/AlertBoxes.h"

#include "toolkit/Application.h"
#include "toolkit/ErrorText.h"
#include "toolkit/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <cstdio>
#include <memory>

namespace quillmere {

namespace {

bool reportsToStandardError = false;

// Qt places a box that has no parent as if a window manager's frame of a guessed size were to be
// added; on an X server without one, that puts the box above and left of the screen's centre.
// The box takes its final size while it is shown: it is centred then, before it is mapped.
class CentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (event->spontaneous() || !screen)
            return;
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
};

QPointer<Form> inputPassedTo;

// Seen by the application before any widget: the input that reaches `box` or one of its controls
// goes to `window` first.
class BoxInputPass : public QObject {
public:
    BoxInputPass(QMessageBox* box, Form* window) : box_(box), window_(window) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (!window_ || !widget || widget->window() != box_ || PassedBefore(event) || !Pass(event))
            return false;
        if (!window_->CloseRequested() && window_->isVisible())
            return false;
        box_->reject();
        return true;
    }

private:
    // An input event that a control of the box ignores travels on to its parent: the window has
    // had it already.
    bool PassedBefore(const QEvent* event) {
        const auto* input = dynamic_cast<const QInputEvent*>(event);
        if (!input)
            return false;
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        const auto* key = dynamic_cast<const QKeyEvent*>(event);
        const Seen seen{event->type(), input->timestamp(),
                        mouse ? mouse->globalPosition() : QPointF(), key ? key->key() : 0};
        const bool again = seen == lastSeen_;
        lastSeen_ = seen;
        return again;
    }

    // Delivers a copy of `event` to the window as if the box were not there; false for an event
    // that is none of the window's input.
    bool Pass(QEvent* event) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const std::unique_ptr<QKeyEvent> copy(static_cast<QKeyEvent*>(event)->clone());
            QCoreApplication::sendEvent(window_, copy.get());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF global = mouse->globalPosition();
            QWidget* target = window_->childAt(window_->mapFromGlobal(global).toPoint());
            if (!target)
                target = window_;
            QMouseEvent copy(mouse->type(), target->mapFromGlobal(global), global, mouse->button(),
                             mouse->buttons(), mouse->modifiers());
            copy.setTimestamp(mouse->timestamp());
            QCoreApplication::sendEvent(target, &copy);
            return true;
        }
        default:
            return false;
        }
    }

    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPointF global;
        int key = 0;
        bool operator==(const Seen&) const = default;
    };

    QMessageBox* box_;
    QPointer<Form> window_;
    Seen lastSeen_;
};

void ShowBox(QMessageBox::Icon icon, const std::string& text) {
    CentredBox box(icon, QString::fromStdString(ApplicationTitle()), QString::fromStdString(text),
                   QMessageBox::Ok);
    box.setObjectName("QuillmereMessageBox");
    // The slideshow stays above all other windows; a box over it must not end up behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    std::unique_ptr<BoxInputPass> pass;
    if (inputPassedTo && inputPassedTo->isVisible()) {
        // Window-modal without a parent: the box runs its own loop and blocks no window.
        box.setWindowModality(Qt::WindowModal);
        // Movement over the box counts as movement over what lies under it.
        box.setMouseTracking(true);
        for (QWidget* control : box.findChildren<QWidget*>())
            control->setMouseTracking(true);
        pass = std::make_unique<BoxInputPass>(&box, inputPassedTo);
    }
    box.exec();
}

} // namespace

void ShowErrorBox(const std::string& message) {
    const std::string text = ErrorBoxText(message);
    if (reportsToStandardError) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
        return;
    }
    // A failure that repeats on a timer would otherwise open a box inside the box on every tick,
    // until the stack runs out: a screen saver runs unattended.
    static bool errorBoxUp = false;
    if (errorBoxUp) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    errorBoxUp = true;
    struct Reset {
        ~Reset() { errorBoxUp = false; }
    } reset;
    ShowBox(QMessageBox::Critical, text);
}

void ShowMessageBox(const std::string& text) {
    ShowBox(QMessageBox::NoIcon, text);
}

void PassAlertBoxInputTo(Form* window) {
    inputPassedTo = window;
}

void SendErrorReportsToStandardError() {
    reportsToStandardError = true;
}

} // namespace quillmere
