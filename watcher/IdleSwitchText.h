#pragma once
// The texts behind the idle watcher's on/off switch: its small values file and the XDG autostart
// entry that starts the watcher with the session. Pure logic: no toolkit, no OS.
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

inline constexpr int ShortestIdleMinutes = 1;
inline constexpr int LongestIdleMinutes = 24 * 60;

struct IdleSwitchValues {
    bool on = false;
    int minutes = 10; // ShortestIdleMinutes..LongestIdleMinutes
    bool operator==(const IdleSwitchValues&) const = default;
};

// "on=true|false" and "minutes=N" lines after a comment line, ending in a newline.
std::string FormatIdleSwitchValues(const IdleSwitchValues& values);

// Reads what FormatIdleSwitchValues writes. Lines it does not know, comments and blank lines are
// passed over; a key whose value is malformed or out of range keeps its default (off, 10 minutes),
// so a damaged file never switches the watcher on.
IdleSwitchValues ParseIdleSwitchValues(std::string_view text);

// Why the desktop's launchers could not start `program` from an autostart entry, in sentences for
// the user that say what to do instead; "" when they can. GLib refuses an Exec line with a "%"
// that is no field code even where the desktop-entry rules double it, systemd's autostart
// generator reads a backslash in a quoted path as an escape, and both refuse bytes that are not
// UTF-8 and control characters. An entry that one of them refuses would never start the watcher,
// and nothing would say so.
std::string AutostartRefusal(std::string_view program);

// The autostart entry that runs `program` with "--idle-after <minutes>m" at login. Nothing when
// the path cannot be written into an Exec line or AutostartRefusal refuses it.
std::optional<std::string> IdleAutostartEntry(std::string_view program, int minutes);

// One argument of a desktop entry's Exec line, as the desktop entry format reads it back: in
// double quotes when it holds anything the format reserves, with the quoting's and the string
// value's escapes, and "%" doubled. Nothing for an empty argument or one with a control character.
std::optional<std::string> QuoteExecArgument(std::string_view argument);

} // namespace quillmere
