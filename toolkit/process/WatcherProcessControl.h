#pragma once
// The idle watcher as other processes see it: the record of its process id, and starting and
// ending it from elsewhere (the settings dialog's switch). Each call names the session's watcher by
// its instance name (WatcherInstanceName.h, as ClaimInstanceName holds it).
#include <string>
#include <vector>

namespace quillmere {

// Records this process as the session's watcher (a file beside the instance claims); the record
// is only a hint: StopSessionWatcher checks that the process it names is a watcher. The watcher
// records itself as soon as it holds the session's claim, before anything that may take time.
void RecordSessionWatcher(const std::string& name);

// Ends the session's running watcher (SIGTERM; it ends its show too), also one still starting, and
// waits up to five seconds for it to go. True when no watcher runs afterwards (also when none ran).
bool StopSessionWatcher(const std::string& name);

// Starts `program` with `arguments` as a process of its own that outlives this one (no terminal,
// its own session, standard streams on /dev/null). False when it could not be started.
bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments);

// StartDetachedProgram for a watcher of this session (`arguments` hold "--idle-after"), returning
// once the new process has recorded itself, has ended (another watcher runs, or it failed), or
// five seconds have passed: a StopSessionWatcher that follows then always finds it.
bool StartSessionWatcher(const std::string& name, const std::string& program,
                         const std::vector<std::string>& arguments);

} // namespace quillmere
