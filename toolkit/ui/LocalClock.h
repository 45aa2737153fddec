#pragma once
// The local clock and the regional time pattern.
#include <string>

namespace quillmere {

struct LocalDateTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;
    int hour = 0; // 0..23
    int minute = 0;
    int second = 0; // milliseconds dropped, never rounded
};

// The minutes since the day's midnight, 0..1439.
inline int MinuteOfDay(const LocalDateTime& time) {
    return time.hour * 60 + time.minute;
}

// One reading of the local date and time.
LocalDateTime CurrentLocalDateTime();

// The system locale's short time pattern in Qt's notation (for example "HH:mm" or "h:mm AP").
std::string ShortTimePattern();

} // namespace quillmere
