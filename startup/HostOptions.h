#pragma once
// The command line of a screen-saver host (XScreenSaver, xsecurelock): its options, the window a
// hack draws into, and the usage text. Pure logic: no toolkit, no OS.
//
// The host options are read before the mode switch: "-root", "--root", "-window", "-window-id ID",
// "--window-id ID", "-fps", "-no-fps", "-install", "-noinstall", "-visual V", "-mono", "-pair"
// (each also with a doubled dash). A command line whose first argument is one of them runs the
// slideshow as a hack; a word after it that is none of them, or a value missing or malformed, is a
// usage error. A command line whose first argument is no host option (a slash or a dash switch,
// known or not, or a word) is the mode text's, which ChooseMode reads: "-x" opens nothing, as "/x"
// does.
//
// "--idle-after DURATION" (also "--idle-after=DURATION", and with one dash) alone on the command
// line runs the idle watcher; DURATION as ParseIdleDuration reads it. Anything else with it, or a
// DURATION it rejects, is a usage error.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmere {

enum class HostCommandKind {
    ModeSwitch,  // not a host's command line: ChooseMode decides
    Hack,        // draw the slideshow into the host's window
    Usage,       // a host option used wrongly, or a bad "--idle-after": usage text, status 1
    IdleWatcher, // "--idle-after DURATION": watch for idleness, start the slideshow
    // "--update-library" alone: take the photo folders' changes into the library, no window (what
    // the idle watcher starts beside a show when the Photos page keeps the library up to date)
    LibraryUpdate,
};

struct HostCommand {
    HostCommandKind kind = HostCommandKind::ModeSwitch;
    bool root = false;                     // "-root" was given
    std::optional<std::uint32_t> windowId; // from "-window-id"
    std::chrono::seconds idleAfter{0};     // for IdleWatcher: the DURATION
};

// Reads the arguments after the program name.
HostCommand ReadHostCommand(std::span<const std::string_view> arguments);

// An X11 window id as hosts write it: decimal digits, or "0x"/"0X" and hexadecimal digits, the
// whole text and nothing else, not 0 and within 32 bits. Nothing otherwise.
std::optional<std::uint32_t> ParseWindowId(std::string_view text);

// Where a hack draws.
struct HackTarget {
    enum class Kind {
        Window,
        Root,
        None,      // nothing to draw into
        Malformed, // the environment names a window, but not with a window id: refused
    } kind = Kind::None;
    std::uint32_t windowId = 0; // for Kind::Window
};

// The window of "-window-id", else the window named by the XSCREENSAVER_WINDOW value
// `environmentWindow` (null when unset; an empty value counts as unset, any other value that
// ParseWindowId rejects makes the target Malformed), else the root window when "-root" was given,
// else none.
HackTarget ChooseHackTarget(const HostCommand& command, const char* environmentWindow);

// The usage text for a program called `programName`, one option a line, ending in a newline.
std::string HostUsageText(std::string_view programName);

} // namespace quillmere
