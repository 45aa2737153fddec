#pragma once
// The program's two kinds of alert box: an error report and a plain message. Both are modal,
// titled with the application title, centred on the screen, with one OK button, and return when
// dismissed.
#include <string>

namespace quillmere {

class Form;

// The error report: stop icon, text by the full-stop rule (see ErrorText.h). Error boxes never
// nest: an error reported while one is up (its modal loop still runs timers) opens no second box
// and goes to the standard error stream only.
void ShowErrorBox(const std::string& message);

// A plain message: no icon, the text as it stands.
void ShowMessageBox(const std::string& text);

// While `window` is shown, a box opened over it blocks none of its input and passes its own on:
// every key press, button press and movement that reaches the box reaches `window` as well, as if
// the box were not there (keys go to `window`, the mouse to its widget under the cursor, with the
// cursor's screen position unchanged). When that input makes `window` close or end its modal run,
// the box closes with it; otherwise the box handles the input as usual. Boxes opened while `window`
// is not shown are modal as always. One window at a time; a later call replaces it, and it ends
// when `window` is destroyed.
void PassAlertBoxInputTo(Form* window);

// From now on ShowErrorBox writes its text as one line to the standard error stream and returns,
// showing no window (a screen-saver hack must never open a window of its own).
void SendErrorReportsToStandardError();

} // namespace quillmere
