/*
 * Converts the spinner's number to grouped text and back, and brings a stored interval into range.
 * With the same separator, "1,000" reads back as 1000.
 */
#include "dialog/SpinnerText.h"

#include <algorithm>
#include <cstdlib>

namespace quillmere {

std::string FormatSpinnerText(int value, std::string_view separator) {
    const bool negative = value < 0;
    // Widened before the sign is dropped, because the lowest int has no positive int counterpart.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in 12345 three remain at index 2, giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return text;
}

std::optional<int> ParseSpinnerText(std::string_view text, std::string_view separator, int minimum,
                                    int maximum) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    long long value = 0;
    bool lastWasDigit = false;
    while (!text.empty()) {
        const char c = text.front();
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            // Checked after each digit, so even a very long run of digits cannot overflow the
            // value.
            if (value > 1'000'000'000)
                return std::nullopt;
            text.remove_prefix(1);
            lastWasDigit = true;
        } else if (!separator.empty() && lastWasDigit && text.starts_with(separator)) {
            // A separator is taken only right after a digit: "1,0" gives 10, but "1,,0" is
            // refused.
            text.remove_prefix(separator.size());
            lastWasDigit = false;
        } else {
            return std::nullopt;
        }
    }
    // Refuses text that ends in a separator, such as "1,".
    if (!lastWasDigit)
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return static_cast<int>(value);
}

int SpinnerPositionFor(std::int32_t stored, int minimum, int maximum) {
    // With a range of 1 to 1000, a stored 65537 has the low half 1 and gives 1; 40000 reads as
    // -25536 and is raised to 1.
    const auto low = static_cast<std::int16_t>(static_cast<std::uint16_t>(stored & 0xFFFF));
    return std::clamp(static_cast<int>(low), minimum, maximum);
}

} // namespace quillmere
