#pragma once
// The program's two steps, as main() runs them: the start-up step, then the entry, which reads the
// command line and runs the one way the program goes: a window mode (settings dialog, slideshow,
// preview applet), nothing at all, or a screen-saver host's hack.
#include "startup/Launchers.h"

namespace quillmere {

// What runs once at process start, before the entry reads its command line: the generator seeded
// with 1, the product constants and the settings defaults, in that order (the clock formats are a
// constant table and need no step). Tests and benchmarks that build windows run it too.
void RunStartupStep();

// Runs the program for the command line argc/argv (argv[0] the program's name) and returns the
// exit status; call after RunStartupStep, once per process.
// - A screen-saver host's command line (HostOptions.h) runs the hack: errors go to standard error,
//   status 1 for no window to draw into, no X display or a host option used wrongly (with the
//   usage text).
// - "--idle-after DURATION" runs the idle watcher (IdleWatcherRun.h) and returns its status.
// - A mode that opens nothing (ChooseMode) returns 0 at once, before the toolkit starts, without
//   touching the display.
// - A window mode starts the toolkit, opens its window through `openers`, runs the event loop and
//   returns 0; an error escaping them is shown in the error box. For the slideshow that box also
//   ends on the inputs the settings file names as ending the show (ShowErrorBoxEndedBy). When no X
//   display can be opened the process ends with status 1 and one line on standard error.
// argv must outlive the process's application object.
int RunEntry(int argc, char** argv, const WindowOpeners& openers);

} // namespace quillmere
