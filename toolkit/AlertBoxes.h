#pragma once
// The program's two kinds of alert box: an error report and a plain message. Both are modal,
// titled with the application title, centred on the screen, with one OK button, and return when
// dismissed.
#include <string>

namespace quillmere {

// The error report: stop icon, text by the full-stop rule (see ErrorText.h). Error boxes never
// nest: an error reported while one is up (its modal loop still runs timers) opens no second box
// and goes to the standard error stream only.
void ShowErrorBox(const std::string& message);

// A plain message: no icon, the text as it stands.
void ShowMessageBox(const std::string& text);

// From now on ShowErrorBox writes its text as one line to the standard error stream and returns,
// showing no window (a screen-saver hack must never open a window of its own).
void SendErrorReportsToStandardError();

} // namespace quillmere
