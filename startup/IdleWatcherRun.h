#pragma once
// The idle watcher: "--idle-after DURATION" on the command line.
#include <chrono>

namespace quillmere {

// Runs the session's idle watcher until the session ends (its X or Wayland display or its bus goes
// away) or a termination signal comes, ending any running show with it; returns the exit status.
// - Another watcher of this session runs: one line on standard output, status 0.
// - No idle source in this session: one line on standard error, status 1.
// - Otherwise one line on standard output names the idle source and says whether the watcher
//   serves org.freedesktop.ScreenSaver; status 0 at the end.
// After `wait` without input, while no program holds an inhibit and the session's own lock screen
// is not up, it starts the slideshow as "/s" does, in a child process, and after that show ends
// waits for the next stretch. A show that runs when the lock screen comes up is ended; after the
// unlock a whole wait passes before the next.
int RunIdleWatcher(char** argv, std::chrono::seconds wait);

} // namespace quillmere
