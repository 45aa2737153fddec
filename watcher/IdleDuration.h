#pragma once
// How long the idle watcher waits without input before it starts the slideshow, as the command
// line writes it. Pure logic: no toolkit, no OS.
#include <chrono>
#include <optional>
#include <string_view>

namespace quillmere {

// The longest wait the watcher accepts: one day.
inline constexpr std::chrono::seconds LongestIdleWait{24 * 60 * 60};

// Decimal digits with an optional unit: "s" seconds, "m" minutes, "h" hours; no unit means
// minutes ("10" is ten minutes). The whole text and nothing else (no sign, no space). Nothing
// when the text is malformed, zero, or longer than LongestIdleWait.
std::optional<std::chrono::seconds> ParseIdleDuration(std::string_view text);

} // namespace quillmere
