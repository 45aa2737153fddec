/*
 * Turns a moment in time into clock text by filling in a pattern from a fixed table. ClockTextAt
 * picks the row and hands it to RenderClockFormat, which walks the pattern from left to right,
 * replaces the elements it knows and copies the rest. The separator that replaces each colon comes
 * from the caller, and TimeSeparatorFromPattern can derive one from a time pattern. Nothing is
 * kept between calls.
 */
#include "data/ClockFormats.h"

#include <cstdio>

using namespace quillmere;

// Rows 13 and 29 separate time and date with two blanks, every other row with three.
constexpr std::array<std::string_view, ClockFormatRows> ClockFormats = {
    "H:NN",
    "H:NNam/pm",
    "H:NN:SS",
    "H:NN:SSam/pm",
    "DD.MM.YY   H:NN",
    "DD.MM.YY   H:NNam/pm",
    "DD.MM.YYYY   H:NN",
    "DD.MM.YYYY   H:NNam/pm",
    "MM.DD.YY   H:NN",
    "MM.DD.YY   H:NNam/pm",
    "MM.DD.YYYY   H:NN",
    "MM.DD.YYYY   H:NNam/pm",
    "H:NN   DD.MM.YY",
    "H:NNam/pm  DD.MM.YY",
    "H:NN   DD.MM.YYYY",
    "H:NNam/pm   DD.MM.YYYY",
    "H:NN   MM.DD.YY",
    "H:NNam/pm   MM.DD.YY",
    "H:NN   MM.DD.YYYY",
    "H:NNam/pm   MM.DD.YYYY",
    "DD.MM.YY   H:NN:SS",
    "DD.MM.YY   H:NN:SSam/pm",
    "DD.MM.YYYY   H:NN:SS",
    "DD.MM.YYYY   H:NN:SSam/pm",
    "MM.DD.YY   H:NN:SS",
    "MM.DD.YY   H:NN:SSam/pm",
    "MM.DD.YYYY   H:NN:SS",
    "MM.DD.YYYY   H:NN:SSam/pm",
    "H:NN:SS   DD.MM.YY",
    "H:NN:SSam/pm  DD.MM.YY",
    "H:NN:SS   DD.MM.YYYY",
    "H:NN:SSam/pm   DD.MM.YYYY",
    "H:NN:SS   MM.DD.YY",
    "H:NN:SSam/pm   MM.DD.YY",
    "H:NN:SS   MM.DD.YYYY",
    "H:NN:SSam/pm   MM.DD.YYYY",
};

namespace quillmere {
namespace {

constexpr std::string_view AmPm = "am/pm";

// Pads with zeros to at least the given width and never shortens: 7 in two digits gives 07, while
// a five-digit year keeps all five. The buffer holds any 32-bit int.
void AppendNumber(std::string& out, int value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
    out += buffer;
}

// Maps 0 to 12, 12 to 12 and 13 to 1.
int TwelveHour(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

} // namespace

} // namespace quillmere

int ClockFormatCount() {
    return ClockFormatRows;
}

namespace quillmere {

std::string RenderClockFormat(std::string_view format, const ClockInstant& instant,
                              char timeSeparator) {
    // Looked up ahead of the walk, because the hour comes before the marker in the pattern and
    // must already be written in twelve-hour form.
    const bool twelveHour = format.find(AmPm) != std::string_view::npos;
    std::string out;
    std::size_t i = 0;
    // Near the end substr returns a shorter piece, which simply compares unequal.
    auto startsWith = [&](std::string_view element) {
        return format.substr(i, element.size()) == element;
    };
    while (i < format.size()) {
        // Order matters: YYYY is tested before YY, or a four-digit year would come out as two
        // short ones.
        if (startsWith(AmPm)) {
            out += instant.hour < 12 ? "am" : "pm";
            i += AmPm.size();
        } else if (startsWith("YYYY")) {
            AppendNumber(out, instant.year, 4);
            i += 4;
        } else if (startsWith("YY")) {
            // The extra + 100 keeps the remainder positive for negative years: -5 gives 95, and
            // 2007 gives 07.
            AppendNumber(out, ((instant.year % 100) + 100) % 100, 2);
            i += 2;
        } else if (startsWith("NN")) {
            AppendNumber(out, instant.minute, 2);
            i += 2;
        } else if (startsWith("SS")) {
            AppendNumber(out, instant.second, 2);
            i += 2;
        } else if (startsWith("DD")) {
            AppendNumber(out, instant.day, 2);
            i += 2;
        } else if (startsWith("MM")) {
            AppendNumber(out, instant.month, 2);
            i += 2;
        } else if (format[i] == 'H') {
            AppendNumber(out, twelveHour ? TwelveHour(instant.hour) : instant.hour, 1);
            i += 1;
        } else if (format[i] == ':') {
            out += timeSeparator;
            i += 1;
        } else {
            out += format[i];
            i += 1;
        }
    }
    return out;
}

// An index outside the table, negative ones included, falls back to row 0, H:NN.
std::string ClockTextAt(std::int32_t index, const ClockInstant& instant, char timeSeparator) {
    const bool inTable = index >= 0 && index < ClockFormatRows;
    return RenderClockFormat(ClockFormats[static_cast<std::size_t>(inTable ? index : 0)], instant,
                             timeSeparator);
}

// Takes what stands between the hour letters and the first m, leaving out quote marks: HH:mm gives
// a colon, h.mm a dot and HH'h'mm an h.
char TimeSeparatorFromPattern(std::string_view timePattern) {
    const std::size_t hour = timePattern.find_first_of("hH");
    if (hour == std::string_view::npos)
        return ':';
    std::size_t i = timePattern.find_first_not_of("hH", hour);
    std::string between;
    for (; i < timePattern.size() && timePattern[i] != 'm'; ++i) {
        if (timePattern[i] != '\'')
            between += timePattern[i];
    }
    // No minutes, nothing between, or more than one byte falls back to a colon, since the result
    // must fit one char.
    if (i >= timePattern.size() || between.size() != 1)
        return ':';
    return between[0];
}

} // namespace quillmere
