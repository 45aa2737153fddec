#pragma once
// The 36 clock formats and how one of them renders a moment. Pure logic: no toolkit, no OS.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmere {

inline constexpr int ClockFormatRows = 36;

// A local date and time, milliseconds already dropped.
struct ClockInstant {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;
    int hour = 0; // 0..23
    int minute = 0;
    int second = 0;
};

// Renders `format` at `instant`: H hour (12-hour clock when the format holds "am/pm"), NN minute,
// SS second, DD day, MM month, YYYY year, YY year mod 100, "am/pm" as "am" or "pm", ":" as
// `timeSeparator`; "." and blanks stand for themselves.
std::string RenderClockFormat(std::string_view format, const ClockInstant& instant,
                              char timeSeparator);

// Row `index` of ClockFormats rendered at `instant`. An index outside 0..35 renders row 0, so a
// damaged settings file still gives a readable clock.
std::string ClockTextAt(std::int32_t index, const ClockInstant& instant, char timeSeparator);

// The time separator taken from a locale's short time pattern (such as "h:mm AP" or
// "HH 'h' mm"): the characters between the hour field and the minute field with quotes removed,
// when that is exactly one character; ":" otherwise.
char TimeSeparatorFromPattern(std::string_view timePattern);

} // namespace quillmere

// The 36 formats in row order. A constant, complete before any code runs: the settings dialog,
// the windows and the tests may read it whether or not start-up has run.
extern const std::array<std::string_view, quillmere::ClockFormatRows> ClockFormats;

// 36, the number of rows of ClockFormats.
int ClockFormatCount();
