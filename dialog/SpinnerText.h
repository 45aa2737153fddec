#pragma once
// The seconds spinner's number as text, and the 16-bit position it holds. Pure logic.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// `value` in decimal with `separator` between groups of three digits ("1,000" for 1000 and ",").
std::string FormatSpinnerText(int value, std::string_view separator);

// The whole number in `text` when it lies within minimum..maximum: blanks around it are allowed,
// and `separator` may stand anywhere between its digits. Anything else gives no value.
std::optional<int> ParseSpinnerText(std::string_view text, std::string_view separator, int minimum,
                                    int maximum);

// A stored interval as the spinner holds it: its low 16 bits read as a signed number, then
// limited to minimum..maximum.
int SpinnerPositionFor(std::int32_t stored, int minimum, int maximum);

} // namespace quillmere
