#pragma once
// The program entry: initialises the application, opens the window that the mode asks for and runs
// the event loop, all inside one guard that shows an escaping error in the error box.
#include "startup/Launchers.h"

#include <string>

namespace quillmere {

// Runs the dispatch for `modeText` and the event loop, and returns 0, the exit status. A mode that
// opens nothing returns at once without touching the display; a mode that needs a window ends the
// process with status 1 and one line on standard error when no display can be opened.
// argc and argv go to the application object and must outlive it.
int RunEntry(int& argc, char** argv, const std::string& modeText, const WindowOpeners& openers);

// The dispatch alone (the application must be initialised).
void DispatchMode(const std::string& modeText, const WindowOpeners& openers);

} // namespace quillmere
