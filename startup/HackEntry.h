#pragma once
// The program entry for a screen-saver host: the slideshow as a hack inside the host's window.
#include "startup/HostOptions.h"

namespace quillmere {

// Initialises the application, draws the slideshow into `target` and runs the event loop until the
// window is destroyed or a termination signal arrives. Errors go to the standard error stream (a
// hack opens no window of its own). Returns the exit status: 0 after a normal end, 1 when there is
// no X display or no window to draw into, or the slideshow could not start.
int RunHackEntry(char** argv, const HackTarget& target);

// Writes the usage text for an unknown option to the standard error stream; returns 1.
int ReportUsage(const char* programName);

} // namespace quillmere
