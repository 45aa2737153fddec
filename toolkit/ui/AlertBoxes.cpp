#include "toolkit/ui/AlertBoxes.h"

#include "toolkit/display/DisplayPlatform.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ErrorText.h"
#include "toolkit/ui/Form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace quillmere {

namespace {

// Marks a box that EndAlertBoxes closed.
constexpr const char* kEndedProperty = "quillmereEndedByTermination";

bool reportsToStandardError = false;
// Set by EndAlertBoxes: the program is ending, nobody is there to dismiss a box.
bool boxesEnded = false;
// The boxes up now, innermost last.
std::vector<QPointer<QMessageBox>> openBoxes;

void WriteLine(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", ApplicationTitle().c_str(), text.c_str());
}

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

// Seen by the application before any widget: the input of `inputs` that reaches `box` (all of it,
// while the box holds the keyboard and the pointer) closes it.
class BoxEndingFilter : public QObject {
public:
    BoxEndingFilter(QMessageBox* box, const BoxEndingInputs& inputs) : box_(box), inputs_(inputs) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || widget->window() != box_ || !Ends(event))
            return false;
        box_->reject();
        return true;
    }

private:
    bool Ends(const QEvent* event) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool altF4 = key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier);
            // Plain Tab is the focus key: the show never sees it either.
            const bool focusKey = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                                  !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            return altF4 || (inputs_.key && !focusKey);
        }
        case QEvent::MouseButtonPress: {
            const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
            return (button == Qt::LeftButton && inputs_.leftClick) ||
                   (button == Qt::RightButton && inputs_.rightClick);
        }
        case QEvent::MouseMove: {
            // As over the show: the first movement only records where the cursor stands.
            const QPointF global = static_cast<const QMouseEvent*>(event)->globalPosition();
            const bool moved = cursor_ && *cursor_ != global;
            cursor_ = global;
            return inputs_.movement && moved;
        }
        default:
            return false;
        }
    }

    QMessageBox* box_;
    BoxEndingInputs inputs_;
    std::optional<QPointF> cursor_;
};

void TrackMovementOver(QMessageBox& box) {
    box.setMouseTracking(true);
    for (QWidget* control : box.findChildren<QWidget*>())
        control->setMouseTracking(true);
}

void ShowBox(QMessageBox::Icon icon, const std::string& text,
             const BoxEndingInputs* endingInputs = nullptr) {
    if (boxesEnded) {
        WriteLine(text);
        return;
    }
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
        TrackMovementOver(box);
        pass = std::make_unique<BoxInputPass>(&box, inputPassedTo);
    }
    std::unique_ptr<BoxEndingFilter> ending;
    if (endingInputs) {
        TrackMovementOver(box);
        ending = std::make_unique<BoxEndingFilter>(&box, *endingInputs);
        Display().GrabInput(&box); // the box owns it: released when the box goes
    }
    openBoxes.emplace_back(&box);
    box.exec();
    std::erase(openBoxes, &box);
    if (box.property(kEndedProperty).toBool())
        // The caller goes on first; then the end closes the windows.
        QTimer::singleShot(0, qApp, [] { RequestApplicationTermination(); });
}

// ShowErrorBox, and with `endingInputs` (not null) ShowErrorBoxEndedBy.
void ShowErrorReport(const std::string& message, const BoxEndingInputs* endingInputs) {
    const std::string text = ErrorBoxText(message);
    if (reportsToStandardError) {
        WriteLine(text);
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
    ShowBox(QMessageBox::Critical, text, endingInputs);
}

} // namespace

void ShowErrorBox(const std::string& message) {
    ShowErrorReport(message, nullptr);
}

void ShowErrorBoxEndedBy(const std::string& message, const BoxEndingInputs& inputs) {
    ShowErrorReport(message, &inputs);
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

bool EndAlertBoxes() {
    boxesEnded = true;
    bool anyUp = false;
    for (const QPointer<QMessageBox>& box : openBoxes) {
        if (!box)
            continue;
        // A box closed before that has not returned yet asks again itself once it has.
        anyUp = true;
        if (box->property(kEndedProperty).toBool())
            continue;
        WriteLine(box->text().toStdString());
        box->setProperty(kEndedProperty, true);
        box->reject();
    }
    return anyUp;
}

} // namespace quillmere
