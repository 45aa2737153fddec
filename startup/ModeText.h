#pragma once
// Reading the mode switch from the command line. Pure logic: no toolkit, no OS.
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere {

// What the entry opens for a given ModeText.
enum class Mode {
    SettingsDialog, // "/c", "-C", no switch, or text that does not start with "/" or "-"
    Slideshow,      // "/s"
    PreviewApplet,  // "/p" with the host window number in ModeChoice::hostWindow
    Nothing,        // "/a", another letter, or "/" or "-" alone
};

struct ModeChoice {
    Mode mode = Mode::SettingsDialog;
    std::int32_t hostWindow = 0; // meaningful for PreviewApplet only
};

// ModeText from the arguments after the program name, joined with single spaces.
std::string ModeTextFromArguments(int argc, const char* const* argv);

// The dispatch table: which window the entry opens for modeText.
ModeChoice ChooseMode(std::string_view modeText);

} // namespace quillmere

// The number that starts at index 3 of modeText, read by atol's rules: leading white space
// (space, \t, \n, \v, \f, \r) skipped, one optional sign, decimal digits up to the first non-digit,
// summed in 32 bits with wrap-around. Text shorter than four characters yields 0; nothing past the
// end of modeText is read.
std::int32_t SwitchNumber(std::string_view modeText);
