/*
 * Runs a window either modally, in a nested event loop, or as a plain window, and leads both ways
 * of closing to one FormClose call. During a modal run, Close and closeEvent only record
 * ResultCancel through SetModalResult, which leaves the loop; ShowModal then does the closing
 * work. Outside one, Close reaches closeEvent, which runs FormClose and tells the application.
 */
#include "toolkit/ui/Form.h"

#include "toolkit/ui/Application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

namespace quillmere {

Form::Form(QWidget* owner) : QWidget(owner, Qt::Window) {}

Form::~Form() {
    if (modalLoop_)
        modalLoop_->exit(ResultCancel);
}

int Form::ShowModal() {
    // Without a window manager nobody hands the keyboard back when this window goes.
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    modalResult_ = ResultNone;
    formCloseDone_ = false;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    modalLoopRunning_ = true;
    ApplicationModalRunStarted(this);
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
    // Cleared before FormClose runs, so a SetModalResult made there is ignored and the result
    // stays as the loop left it.
    modalLoopRunning_ = false;
    modalLoop_ = nullptr;
    RunFormCloseOnce();
    hide();
    setWindowModality(Qt::NonModal);
    if (previouslyActive && previouslyActive->isVisible())
        previouslyActive->activateWindow();
    ApplicationModalRunEnded(this);
    return modalResult_;
}

// The first result wins: after ResultOk, a close request's ResultCancel is dropped while the loop
// unwinds.
void Form::SetModalResult(int result) {
    if (result == ResultNone || !modalLoopRunning_ || modalResult_ != ResultNone)
        return;
    modalResult_ = result;
    if (modalLoop_)
        modalLoop_->exit(result);
}

void Form::Close() {
    if (modalLoopRunning_) {
        SetModalResult(ResultCancel);
        return;
    }
    close();
}

void Form::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void Form::closeEvent(QCloseEvent* event) {
    if (modalLoopRunning_) {
        // A window manager's close request during a modal run ends the run; ShowModal hides.
        event->ignore();
        SetModalResult(ResultCancel);
        return;
    }
    if (formCloseDone_) {
        event->accept();
        return;
    }
    RunFormCloseOnce();
    event->accept();
    ApplicationFormClosed(this);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        Close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The flag is set before the call, so a Close from inside FormClose does not run it again.
void Form::RunFormCloseOnce() {
    if (formCloseDone_)
        return;
    formCloseDone_ = true;
    FormClose();
}

} // namespace quillmere
