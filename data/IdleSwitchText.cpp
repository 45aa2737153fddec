/*
 * Turns the idle switch's values into text and back, and builds the desktop entry that starts the
 * watcher at login. The parser reads what FormatIdleSwitchValues writes and tolerates hand edits:
 * a line it cannot use leaves the values as they were. The program path is escaped for the Exec
 * line, and a path that cannot be written there yields no entry.
 */
#include "data/IdleSwitchText.h"

#include <charconv>

namespace quillmere {

namespace {

// An argument holding one of these is put in double quotes; '%' is not among them because it is
// doubled instead, quoted or not.
constexpr std::string_view ReservedInExec = " \t\"'\\><~|&;$*?#()`";

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return goes too, so a file with CRLF line ends still gives "true" as the value.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string FormatIdleSwitchValues(const IdleSwitchValues& values) {
    return "# Quillmere's idle watcher, as its switch in the settings dialog left it\n"
           "on=" +
           std::string(values.on ? "true" : "false") +
           "\nminutes=" + std::to_string(values.minutes) + "\n";
}

// Starts from the defaults; when a key is repeated, its last valid line wins.
IdleSwitchValues ParseIdleSwitchValues(std::string_view text) {
    IdleSwitchValues values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key == "on" && (value == "true" || value == "false")) {
            values.on = value == "true";
        } else if (key == "minutes") {
            int minutes = 0;
            const auto [rest, error] =
                std::from_chars(value.data(), value.data() + value.size(), minutes);
            // The whole value must be a number: "15m" stops at the m and is ignored, as is a
            // number too large for an int or outside the range.
            if (error == std::errc() && rest == value.data() + value.size() &&
                minutes >= ShortestIdleMinutes && minutes <= LongestIdleMinutes)
                values.minutes = minutes;
        }
    }
    return values;
}

// Gives the argument as it stands in an Exec line, or nothing when it is empty or holds a control
// character. For example, /opt/my app/q$ becomes "/opt/my app/q\\$", with the quotes included.
std::optional<std::string> QuoteExecArgument(std::string_view argument) {
    if (argument.empty())
        return std::nullopt;
    bool reserved = false;
    for (const char c : argument) {
        // Without the cast, a signed char would make the bytes of UTF-8 letters negative, and they
        // would be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        reserved = reserved || ReservedInExec.find(c) != std::string_view::npos;
    }
    std::string quoted;
    if (reserved)
        quoted += '"';
    for (const char c : argument) {
        // A single percent sign would start a field code in Exec, so "50%" is written as "50%%".
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        // Inside the quotes these four take a backslash; the string value then doubles every
        // backslash, so a backslash becomes four and an escaped quote "\\"".
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        quoted += c;
    }
    if (reserved)
        quoted += '"';
    return quoted;
}

std::optional<std::string> IdleAutostartEntry(std::string_view program, int minutes) {
    const auto exec = QuoteExecArgument(program);
    if (!exec)
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quillmere idle watcher\n"
           "Comment=Starts the Quillmere slideshow after a stretch without input\n"
           "TryExec=" +
           std::string(program) + "\nExec=" + *exec + " --idle-after " + std::to_string(minutes) +
           "m\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

} // namespace quillmere
