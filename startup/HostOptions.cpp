/*
 * Sorts a command line into one HostCommand, then settles which window a hack draws into.
 * ReadHostCommand tries the idle option, the library update and the host option table in that
 * order, and leaves what none of them claims to the mode switch. ChooseHackTarget weighs the
 * resulting command against the environment's window, and both read window ids through
 * ParseWindowId, so the two sources obey the same syntax. Nothing here keeps state between calls
 * or prints: misuse comes back as a Usage or Malformed value.
 */
#include "startup/HostOptions.h"

#include "watcher/IdleDuration.h"

#include <array>

namespace quillmere {

namespace {

struct HostOption {
    std::string_view name; // with one dash
    bool takesValue;
};

// Names carry one dash because FindHostOption compares them after OneDash. takesValue must be
// right for each entry, or the loop in ReadHostCommand reads a value as an option or the reverse.
constexpr std::array<HostOption, 10> HostOptions{{
    {"-root", false},
    {"-window", false},
    {"-window-id", true},
    {"-fps", false},
    {"-no-fps", false},
    {"-install", false},
    {"-noinstall", false},
    {"-visual", true},
    {"-mono", false},
    {"-pair", false},
}};

// "--name" is the same option as "-name".
std::string_view OneDash(std::string_view argument) {
    // The size test leaves a bare "--" as it is. One dash goes at most, so "---root" becomes
    // "--root" and matches nothing.
    if (argument.size() > 2 && argument[0] == '-' && argument[1] == '-')
        return argument.substr(1);
    return argument;
}

// The result points into the constant table, so it stays valid and must not be freed; null means
// no host option.
const HostOption* FindHostOption(std::string_view argument) {
    const std::string_view name = OneDash(argument);
    for (const HostOption& option : HostOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

// "--idle-after DURATION" or "--idle-after=DURATION" and nothing else; nothing when the first
// argument is not the idle option at all.
std::optional<HostCommand> ReadIdleWatcherCommand(std::span<const std::string_view> arguments) {
    // Reads arguments[0] unchecked, so the caller must have ruled out an empty list.
    constexpr std::string_view option = "-idle-after";
    const std::string_view first = OneDash(arguments[0]);
    std::string_view duration;
    if (first == option && arguments.size() == 2)
        duration = arguments[1];
    else if (first.starts_with("-idle-after=") && arguments.size() == 1)
        duration = first.substr(option.size() + 1);
    else if (first == option || first.starts_with("-idle-after="))
        return HostCommand{HostCommandKind::Usage, false, std::nullopt};
    else
        return std::nullopt;
    // For "--idle-after=10m" the text here is "10m": the option's 11 characters and the "=" are
    // cut off.
    const auto wait = ParseIdleDuration(duration);
    if (!wait)
        return HostCommand{HostCommandKind::Usage, false, std::nullopt};
    return HostCommand{HostCommandKind::IdleWatcher, false, std::nullopt, *wait};
}

} // namespace

HostCommand ReadHostCommand(std::span<const std::string_view> arguments) {
    if (arguments.empty())
        return {};
    // A misused idle option also returns here, as Usage, so it never falls through to the mode
    // switch.
    if (const auto idle = ReadIdleWatcherCommand(arguments))
        return *idle;
    if (OneDash(arguments[0]) == "-update-library")
        return {arguments.size() == 1 ? HostCommandKind::LibraryUpdate : HostCommandKind::Usage,
                false, std::nullopt};
    const std::string_view first = arguments[0];
    // Any other first word, with a dash or not, is the mode text's: "-x" opens nothing as "/x"
    // does.
    if (!FindHostOption(first))
        return {};
    HostCommand command{HostCommandKind::Hack, false, std::nullopt};
    // Starts again at the first argument, which may itself take a value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const HostOption* option = FindHostOption(arguments[i]);
        if (!option)
            return {HostCommandKind::Usage, false, std::nullopt};
        std::string_view value;
        if (option->takesValue) {
            if (i + 1 >= arguments.size())
                return {HostCommandKind::Usage, false, std::nullopt};
            // The next word is taken whatever it looks like: in "-visual -root" the "-root" is the
            // visual's value and root stays false.
            value = arguments[++i];
        }
        if (option->name == "-root") {
            command.root = true;
        } else if (option->name == "-window-id") {
            // When the option is repeated, the last id wins, but a malformed one ends the reading
            // at once.
            command.windowId = ParseWindowId(value);
            if (!command.windowId)
                return {HostCommandKind::Usage, false, std::nullopt};
        }
    }
    return command;
}

std::optional<std::uint32_t> ParseWindowId(std::string_view text) {
    unsigned base = 10;
    // A bare "0x" is too short for this branch and fails below on its "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so the 64-bit value cannot wrap however long the text is:
        // "4294967296" is refused at its last digit.
        if (value > 0xffffffffu)
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

HackTarget ChooseHackTarget(const HostCommand& command, const char* environmentWindow) {
    // Decided before the environment is looked at, so a malformed variable does no harm here.
    if (command.windowId)
        return {HackTarget::Kind::Window, *command.windowId};
    if (environmentWindow && *environmentWindow != '\0') {
        if (const auto id = ParseWindowId(environmentWindow))
            return {HackTarget::Kind::Window, *id};
        // Stops here even when "-root" was given, so a bad id does not turn into drawing on the
        // root window.
        return {HackTarget::Kind::Malformed, 0};
    }
    if (command.root)
        return {HackTarget::Kind::Root, 0};
    return {};
}

// Written by hand apart from the HostOptions table, so a change to the options has to be made in
// both.
std::string HostUsageText(std::string_view programName) {
    std::string text;
    text += "usage: ";
    text += programName;
    text += " [/s | /c | /p WINDOW | /a]\n";
    text += "       ";
    text += programName;
    text += " [-root] [-window-id ID] [-window] [-fps | -no-fps] [-install | -noinstall]\n"
            "           [-visual VISUAL] [-mono] [-pair]\n";
    text += "       ";
    text += programName;
    text += " --idle-after DURATION | --update-library\n"
            "  /s              the slideshow, full screen\n"
            "  /c              the settings dialog (also with no argument)\n"
            "  /p WINDOW       the preview frame inside X11 window WINDOW (decimal)\n"
            "  -root           as a screen-saver host's hack: draw into $XSCREENSAVER_WINDOW,\n"
            "                  else into the root window\n"
            "  -window-id ID   as a hack, draw into X11 window ID (decimal or 0x hexadecimal)\n"
            "  the other options are accepted for the hosts' sake and change nothing\n"
            "  --idle-after DURATION  stay in the background and start the slideshow after\n"
            "                  DURATION without input (10m, 90s, 1h; a bare number is minutes)\n"
            "  --update-library  take the photo folders' changes into the library, no window\n"
            "                  (when the settings' Photos page keeps the library up to date)\n";
    return text;
}

} // namespace quillmere
