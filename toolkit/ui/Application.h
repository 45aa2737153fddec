#pragma once
// The application object: initialisation, title, main window, event loop, error report and the
// hooks through which forms and signals reach it. One per process, on the UI thread.
#include <string>
#include <utility>

namespace quillmere {

class Form;

// Creates the application object (once). Handler, timer and paint errors (ToolkitError or any
// std::exception) are caught by it, shown in the error box, and the loop goes on. SIGTERM, SIGINT
// and SIGHUP close the alert boxes, then the innermost modal form, then the main form.
// argc and argv must outlive the application. When the platform cannot start (no X display can
// be opened), prints one line saying so on standard error and ends the process with status 1:
// nothing can be shown without it.
void InitializeApplication(int& argc, char** argv);
bool ApplicationInitialized();

// Destroys the application object and any main window left; call before main returns.
void FinalizeApplication();

// The title used for message boxes; before a window sets one, the program file's name cut at its
// first ".".
void SetApplicationTitle(const std::string& title);
std::string ApplicationTitle();

// Builds a form; the first form built through this call becomes the main window, which the
// application owns (deleted when RunApplication returns).
template <class T, class... Args> T* CreateForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    RegisterCreatedForm(form);
    return form;
}
void RegisterCreatedForm(Form* form);

// Shows the main window if it is not visible and dispatches events until it closes; returns at
// once when there is no main window.
void RunApplication();

// Handles the events that are pending and returns.
void ProcessMessages();

// Leaves the event loop that runs now (nested or not) and every loop around it; the program ends.
void ExitApplication();

// Called by Form: bookkeeping of modal runs (for signals) and the main window's close.
void ApplicationModalRunStarted(Form* form);
void ApplicationModalRunEnded(Form* form);
void ApplicationFormClosed(Form* form);

// Closes the alert boxes that are up (EndAlertBoxes, AlertBoxes.h; the request comes again once
// they have returned), else the innermost modal form, then (as each run returns) the next, and
// finally the main form. What the termination signals do; callable directly.
void RequestApplicationTermination();

// True once RequestApplicationTermination has run: every window that closes from then on is closed
// by the program's end (a signal from the session), not by the user, and must not wait for one.
bool ApplicationTerminationRequested();

} // namespace quillmere
