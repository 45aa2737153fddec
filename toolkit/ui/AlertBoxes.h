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

// The inputs that would have ended a show, for a box shown in its place (ShowErrorBoxEndedBy).
struct BoxEndingInputs {
    bool key = false;        // a key press, except Tab without Ctrl and without Alt
    bool leftClick = false;  // a left button press
    bool rightClick = false; // a right button press
    bool movement = false;   // the cursor seen at one place, then at another
};

// The error report of a show that could not start (no show window behind it): as ShowErrorBox,
// and while it is up it also holds the X keyboard and pointer (as the show would have), so input
// anywhere on the screen reaches it, and it closes on each input `inputs` names and on Alt+F4,
// wherever the cursor is. Its OK button, Return and Escape still close it too. Off X11 only the
// input that reaches the box counts.
void ShowErrorBoxEndedBy(const std::string& message, const BoxEndingInputs& inputs);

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

// What the program's end (RequestApplicationTermination) does first: every alert box that is up
// closes as if dismissed and writes its text to the standard error stream (nobody read it), and
// from now on ShowErrorBox and ShowMessageBox write their text there and show nothing. Once each
// closed box has returned to its caller, and that caller has gone on, the end is asked for again
// (RequestApplicationTermination, from the event loop), so the windows close after the code that
// opened the box. Returns whether any box was up (one closed by an earlier call and not returned
// yet counts: the request then waits for it).
bool EndAlertBoxes();

} // namespace quillmere
