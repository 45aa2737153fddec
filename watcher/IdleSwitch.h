#pragma once
// The idle watcher's on/off switch, for the settings dialog ("start after N minutes of
// idleness"): plain functions, no UI. The dialog reads the values to show, and applies what the
// user chose; nothing else of the program keeps these values.
//
// Files (<config> is UserConfigHome(): $XDG_CONFIG_HOME, else ~/.config):
// - <config>/quillmere/idle-watcher.conf: the values (IdleSwitchText.h), a file of its own;
// - <config>/autostart/quillmere-idle.desktop: the XDG autostart entry, present exactly while the
//   switch is on, running `<program> --idle-after <minutes>m` at each login.
//
// Contract for the caller:
// - ReadIdleSwitch never fails: a missing, unreadable or damaged file gives the defaults (off, 10
//   minutes) for what it lacks. Call it to fill the group when the page opens.
// - ApplyIdleSwitch(values, program) makes the session match `values`, whatever it was before:
//   on: writes the entry, then the values, ends this session's running watcher (so a new number
//   of minutes holds at once) and starts a new one now, detached from the caller; it keeps
//   running after the dialog closes. When the entry cannot be written nothing else is done: the
//   values file says on only while the entry is there.
//   off: writes the values, removes the entry and ends this session's running watcher (and any
//   show it runs).
//   `program` is the program to autostart and run: the dialog passes ModuleFilePath(), the running
//   program's own real path. Minutes outside ShortestIdleMinutes..LongestIdleMinutes are
//   clamped. It returns within about ten seconds (the time a watcher is given to end, and a new one
//   to record itself so that an "off" right after finds it); call it
//   when the user confirms the page, not on every click.
// - The result says what failed and the system's reason, in a sentence for a message box; after
//   the entry every step is tried even when one before failed, so "off" removes what it can.
#include "watcher/IdleSwitchText.h"

#include <string>

namespace quillmere {

// The instance name of this login session's watcher (WatcherInstanceName of its displays), which
// the watcher claims and records itself under.
std::string SessionWatcherName();

std::string IdleSwitchValuesPath(); // "" when no configuration folder is known
std::string IdleAutostartPath();    // "" when no configuration folder is known

IdleSwitchValues ReadIdleSwitch();

struct IdleSwitchResult {
    bool ok = true;
    std::string error; // empty when ok; otherwise what failed, for the user
};
IdleSwitchResult ApplyIdleSwitch(const IdleSwitchValues& chosen, const std::string& program);

} // namespace quillmere
