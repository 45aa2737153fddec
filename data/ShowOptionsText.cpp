/*
 * Turns the show options into key=value text and back. Parsing starts from the defaults and walks
 * the text line by line; TakeLine picks the field by its key, and the value helpers let it be
 * written only when the whole value is valid. A bad line therefore changes nothing, and a key
 * given twice ends with its last valid value.
 */
#include "data/ShowOptionsText.h"

#include <charconv>
#include <optional>

namespace quillmere {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // A carriage return is trimmed at the end only, so that lines ending in CR LF read like those
    // ending in LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<bool> TrueOrFalse(std::string_view value) {
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

std::optional<int> WholeNumberIn(std::string_view value, int lowest, int highest) {
    int number = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars stops at the first character that is no digit, so the whole value counts only if
    // rest reached its end: "300ms" parses as 300 but is refused. An empty value or one too large
    // for int sets error.
    if (error != std::errc() || rest != value.data() + value.size() || number < lowest ||
        number > highest)
        return std::nullopt;
    return number;
}

void SetSwitch(bool& field, std::string_view value) {
    if (const auto on = TrueOrFalse(value))
        field = *on;
}

void TakeLine(ShowOptions& options, std::string_view key, std::string_view value) {
    if (key == "every-screen")
        SetSwitch(options.everyScreen, value);
    else if (key == "fit-larger")
        SetSwitch(options.fitLarger, value);
    else if (key == "clock-drift")
        SetSwitch(options.clockDrift, value);
    else if (key == "lock")
        SetSwitch(options.lock, value);
    else if (key == "fade-ms") {
        if (const auto ms = WholeNumberIn(value, 0, LongestFadeMs))
            options.fadeMs = *ms;
    }
}

const char* TrueFalse(bool on) {
    return on ? "true" : "false";
}

} // namespace

std::string FormatShowOptions(const ShowOptions& options) {
    return std::string(
               "# Quillmere's show options, as the settings dialog's Show page left them\n") +
           "every-screen=" + TrueFalse(options.everyScreen) + "\n" +
           "fade-ms=" + std::to_string(options.fadeMs) + "\n" +
           "fit-larger=" + TrueFalse(options.fitLarger) + "\n" +
           "clock-drift=" + TrueFalse(options.clockDrift) + "\n" +
           "lock=" + TrueFalse(options.lock) + "\n";
}

ShowOptions ParseShowOptions(std::string_view text) {
    ShowOptions options;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        // Without a newline the line was all that remained, and the emptied text ends the loop;
        // otherwise end + 1 steps over the newline.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos)
            continue;
        TakeLine(options, TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1)));
    }
    return options;
}

} // namespace quillmere
