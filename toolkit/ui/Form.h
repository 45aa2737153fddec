#pragma once
// The base of every window: a top-level widget that can be the main window or run modally.
#include <QWidget>
#include <memory>
#include <string>

class QCloseEvent;
class QEventLoop;
class QKeyEvent;

namespace quillmere {

class Form : public QWidget {
    Q_OBJECT
public:
    // Modal results.
    static constexpr int ResultNone = 0;
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    // `owner` (may be null) keeps the form above it and deletes it with itself; the form is always
    // a top-level window.
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    // Shows the form modally and runs a nested event loop until SetModalResult or a close request
    // ends the run; then runs FormClose once, hides the form and returns the modal result.
    int ShowModal();
    bool InModalRun() const { return modalLoopRunning_; }

    // Ends a modal run with `result` (not ResultNone).
    void SetModalResult(int result);
    int ModalResult() const { return modalResult_; }

    // The close request. During a modal run it ends the run with ResultCancel; otherwise it runs
    // FormClose once and closes the window, which for the main window ends the event loop.
    // Requests after the first do nothing.
    void Close();
    // Whether a close request has been made: the form has closed, or its modal run is ending.
    bool CloseRequested() const {
        return formCloseDone_ || (modalLoopRunning_ && modalResult_ != ResultNone);
    }

    void SetCaption(const std::string& caption);

protected:
    // Runs exactly once, when the form closes however that happens. Derived forms override it.
    virtual void FormClose() {}

    void closeEvent(QCloseEvent* event) override;
    // Alt+F4 is the close command on every form (an X server may run no window manager).
    // Derived handlers call this after their own work so the key is not consumed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RunFormCloseOnce();

    int modalResult_ = ResultNone;
    bool modalLoopRunning_ = false;
    bool formCloseDone_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

// Builds a T owned by `owner`, keeps it in `reference` during its modal run and destroys it after;
// `reference` is null again afterwards, however the run ends. Returns the modal result.
template <class T> int RunModalForm(T*& reference, QWidget* owner) {
    const std::unique_ptr<T> form(new T(owner));
    reference = form.get();
    struct Clear {
        T*& reference;
        ~Clear() { reference = nullptr; }
    } clear{reference};
    return form->ShowModal();
}

} // namespace quillmere
