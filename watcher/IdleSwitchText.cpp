/*
 * Holds the text formats behind the idle switch: the values file, written and read back as
 * key=value lines, and the autostart desktop entry. Reading is lenient, keeping the default for
 * whatever is missing or invalid, while building the entry is strict. AutostartRefusal judges the
 * program path first, and only a path it accepts is quoted by QuoteExecArgument and placed in the
 * entry.
 */
#include "watcher/IdleSwitchText.h"

#include <algorithm>
#include <charconv>

namespace quillmere {

namespace {

// One of these anywhere in an argument puts the whole argument in double quotes.
constexpr std::string_view ReservedInExec = " \t\"'\\><~|&;$*?#()`";

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        // Narrowed below for four lead bytes, which shuts out overlong forms, surrogates and
        // values past the last code point without decoding anything.
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 80 80 would be an overlong form and ED A0 80 a surrogate; both fail on their
            // second byte.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            // Only the second byte has the narrowed range; later ones may be anything from 0x80 to
            // 0xBF.
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return is dropped too, so files with Windows line ends read the same.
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

IdleSwitchValues ParseIdleSwitchValues(std::string_view text) {
    // Starts from the defaults, and each valid line overwrites its value, so the last valid one of
    // several wins.
    IdleSwitchValues values;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline is still read; the text then becomes empty and ends the
        // loop.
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
            // The number must fill the whole value: "10x" stops at the x and is ignored, as are
            // numbers that overflow or lie outside the limits.
            if (error == std::errc() && rest == value.data() + value.size() &&
                minutes >= ShortestIdleMinutes && minutes <= LongestIdleMinutes)
                values.minutes = minutes;
        }
    }
    return values;
}

std::optional<std::string> QuoteExecArgument(std::string_view argument) {
    if (argument.empty())
        return std::nullopt;
    bool reserved = false;
    for (const char c : argument) {
        // The cast matters where char is signed: bytes of non-ASCII letters would be negative
        // there and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        reserved = reserved || ReservedInExec.find(c) != std::string_view::npos;
    }
    std::string quoted;
    if (reserved)
        quoted += '"';
    for (const char c : argument) {
        if (c == '%') {
            // A single percent sign starts a field code in an Exec line, so "50%" is written as
            // "50%%".
            quoted += "%%";
            continue;
        }
        // Inside the quotes these four take a backslash; the string value then doubles every
        // backslash, so a backslash becomes four and an escaped quote "\\"".
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        // The character itself follows its backslashes: a dollar sign comes out as two backslashes
        // and the sign, a backslash as three plus this one.
        quoted += c;
    }
    if (reserved)
        quoted += '"';
    return quoted;
}

std::string AutostartRefusal(std::string_view program) {
    // The first test that matches gives the reason, so a path with several problems names just
    // one.
    std::string what;
    if (program.empty())
        what = "no program path is known";
    else if (program.find('%') != std::string_view::npos)
        what = "its path holds \"%\", which GLib's launchers refuse";
    else if (program.find('\\') != std::string_view::npos)
        what = "its path holds a backslash, which systemd's autostart reads as an escape";
    else if (!IsUtf8(program))
        what = "its path is not UTF-8 text, which desktop entries must be";
    else if (std::any_of(program.begin(), program.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        what = "its path holds a control character";
    // An empty answer means the path is acceptable; IdleAutostartEntry relies on that.
    if (what.empty())
        return {};
    return "The desktop cannot start \"" + std::string(program) + "\" at login: " + what +
           ". Start Quillmere through the \"quillmere\" on your PATH (the installed package's "
           "/usr/bin/quillmere), or move it to a folder whose path has no \"%\" or backslash, "
           "then switch the idle watcher on again from there.";
}

std::optional<std::string> IdleAutostartEntry(std::string_view program, int minutes) {
    if (!AutostartRefusal(program).empty())
        return std::nullopt;
    const auto exec = QuoteExecArgument(program);
    if (!exec)
        return std::nullopt;
    // TryExec takes the path as it is, while Exec takes the quoted form. The raw path cannot break
    // the line, since control characters, newlines among them, were refused above.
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
