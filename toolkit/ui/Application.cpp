#include "toolkit/ui/Application.h"

#include "toolkit/ui/FontWarmUp.h"

#include "toolkit/process/ModulePath.h"
#include "toolkit/process/TerminationSignals.h"
#include "toolkit/ui/AlertBoxes.h"
#include "toolkit/ui/ErrorText.h"
#include "toolkit/ui/Form.h"
#include "toolkit/ui/LocaleChange.h"

#include <QApplication>
#include <QTimer>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace quillmere {

namespace {

class QuillApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            if (event->type() == QEvent::LocaleChange && receiver == this)
                NotifyLocaleChange();
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowErrorBox(error.what());
        }
        return false;
    }
};

// What the process left to the system at its end (see ~ApplicationState): kept where a leak
// checker sees it still reachable.
TerminationSignals* terminationSignalsAtExit = nullptr;

struct ApplicationState {
    std::unique_ptr<QuillApplication> app;
    std::string title;
    Form* mainForm = nullptr;
    std::vector<Form*> modalForms;
    bool terminating = false;
    std::unique_ptr<TerminationSignals> terminationSignals;

    ~ApplicationState() {
        // Destroying the application (or its socket notifier) after Qt's own statics are gone
        // crashes; the process is ending anyway, so what FinalizeApplication did not end is left
        // to the system.
        (void)app.release();
        terminationSignalsAtExit = terminationSignals.release();
    }
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// While the application object is being created: the platform's warnings are held back, and a
// fatal one (no display, no usable platform) ends the program with one line instead of an abort.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

[[noreturn]] void ReportNoDisplay() {
    const QByteArray display = qgetenv("DISPLAY");
    const std::string name = DefaultApplicationTitle(ModuleFilePath());
    const std::string where = display.isEmpty() ? std::string("DISPLAY is not set")
                                                : "DISPLAY is \"" + display.toStdString() + "\"";
    const std::string line = name + ": no X display could be opened (" + where +
                             "); run it from a desktop session, or set DISPLAY to a running X "
                             "server\n";
    [[maybe_unused]] const auto n = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(1);
}

void HoldPlatformMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg)
        ReportNoDisplay();
    heldMessages.emplace_back(type, text);
}

std::unique_ptr<QuillApplication> CreateApplicationObject(int& argc, char** argv) {
    // Every window draws with the raster engine alone. Without this each top-level window asks for
    // a surface that can also take OpenGL children, and on Wayland the platform then sets up EGL
    // (with Mesa's software renderer where there is no GPU) before the first frame: time and
    // memory for nothing, since no window here draws with OpenGL.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    const QtMessageHandler previous = qInstallMessageHandler(HoldPlatformMessage);
    auto app = std::make_unique<QuillApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto& [type, text] : std::exchange(heldMessages, {}))
        qt_message_output(type, QMessageLogContext(), text);
    return app;
}

} // namespace

void InitializeApplication(int& argc, char** argv) {
    ApplicationState& state = State();
    if (state.app)
        return;
    state.app = CreateApplicationObject(argc, argv);
    state.app->setQuitOnLastWindowClosed(false);
    state.title = DefaultApplicationTitle(ModuleFilePath());
    state.terminationSignals =
        std::make_unique<TerminationSignals>([] { RequestApplicationTermination(); });
}

void FinalizeApplication() {
    ApplicationState& state = State();
    delete state.mainForm;
    state.mainForm = nullptr;
    state.terminationSignals.reset();
    FinishFontDatabaseWarmUp();
    state.app.reset();
}

bool ApplicationInitialized() {
    return State().app != nullptr;
}

void SetApplicationTitle(const std::string& title) {
    // Only our own message boxes use it: Qt's display name would be appended to every window
    // title on X11.
    State().title = title;
}

std::string ApplicationTitle() {
    return State().title;
}

void RegisterCreatedForm(Form* form) {
    if (!State().mainForm)
        State().mainForm = form;
}

void RunApplication() {
    ApplicationState& state = State();
    if (!state.mainForm)
        return;
    if (!state.mainForm->isVisible())
        state.mainForm->show();
    QApplication::exec();
    delete state.mainForm;
    state.mainForm = nullptr;
}

void ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ExitApplication() {
    QCoreApplication::exit(0);
}

void ApplicationModalRunStarted(Form* form) {
    State().modalForms.push_back(form);
}

void ApplicationModalRunEnded(Form* form) {
    auto& forms = State().modalForms;
    std::erase(forms, form);
    if (State().terminating)
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [] { RequestApplicationTermination(); });
}

void ApplicationFormClosed(Form* form) {
    if (form == State().mainForm)
        QCoreApplication::exit(0);
}

bool ApplicationTerminationRequested() {
    return State().terminating;
}

void RequestApplicationTermination() {
    ApplicationState& state = State();
    state.terminating = true;
    // A box closed now asks again once its caller has gone on.
    if (EndAlertBoxes())
        return;
    if (!state.modalForms.empty())
        state.modalForms.back()->Close();
    else if (state.mainForm)
        state.mainForm->Close();
    else
        QCoreApplication::exit(0);
}

} // namespace quillmere
