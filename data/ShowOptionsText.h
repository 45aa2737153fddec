#pragma once
// The show's own options beyond the settings file: how pictures are laid out and changed, and what
// happens when the show ends. They live in a small text file of their own (ShowOptions.h), read by
// every show (full screen, the dialog's preview and the hack); with every option at its default the
// show is exactly the plain one. Pure logic: no toolkit, no OS.
#include <string>
#include <string_view>

namespace quillmere {

inline constexpr int LongestFadeMs = 3000;

struct ShowOptions {
    bool everyScreen = false; // every monitor shows pictures, not only the primary one
    int fadeMs = 0;           // cross-fade from one picture to the next, 0..LongestFadeMs; 0 cuts
    bool fitLarger = false;   // a picture larger than its area is shrunk to fit it
    bool clockDrift = false;  // the clock moves a few pixels within its place every minute
    bool lock = false;        // the input that ends the show first locks the session
    bool operator==(const ShowOptions&) const = default;
};

// "key=value" lines ("every-screen", "fade-ms", "fit-larger", "clock-drift", "lock") after a
// comment line, ending in a newline.
std::string FormatShowOptions(const ShowOptions& options);

// Reads what FormatShowOptions writes. Unknown keys, comments, blank lines and lines without "="
// are passed over; a key whose value is malformed or out of range keeps its default, so a damaged
// or half-written file gives the plain show for what it lacks. Booleans are "true" or "false".
ShowOptions ParseShowOptions(std::string_view text);

} // namespace quillmere
