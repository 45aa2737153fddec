#pragma once
// The idle watcher as other processes see it: its per-session instance name, the record of its
// process id, and starting and ending it from elsewhere (the settings dialog's switch).
#include <string>
#include <vector>

namespace quillmere {

// The instance name (ClaimInstanceName) of the idle watcher of this login session, from the
// session's $DISPLAY (the server it names: XDisplayKey, so ":0" and ":0.0" are one session) and
// $WAYLAND_DISPLAY: two sessions of one user each get their own watcher.
std::string SessionWatcherName();

// Records this process as the session's watcher (a file beside the instance claims); the record
// is only a hint: StopSessionWatcher checks that the process it names is a watcher. The watcher
// records itself as soon as it holds the session's claim, before anything that may take time.
void RecordSessionWatcher();

// Ends the session's running watcher (SIGTERM; it ends its show too), also one still starting, and
// waits up to five seconds for it to go. True when no watcher runs afterwards (also when none ran).
bool StopSessionWatcher();

// Starts `program` with `arguments` as a process of its own that outlives this one (no terminal,
// its own session, standard streams on /dev/null). False when it could not be started.
bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments);

// StartDetachedProgram for a watcher of this session (`arguments` hold "--idle-after"), returning
// once the new process has recorded itself, has ended (another watcher runs, or it failed), or
// five seconds have passed: a StopSessionWatcher that follows then always finds it.
bool StartSessionWatcher(const std::string& program, const std::vector<std::string>& arguments);

} // namespace quillmere
