#pragma once
// The settings record, its defaults and its file layout. Pure logic: no toolkit, no OS.
//
// File layout (all integers 32-bit little-endian two's complement, no alignment):
//   0: 1   4: 0   8..40: the nine values in field order   44: flag count F
//   48: F one-byte flags   48+F: dayStampA   52+F: stampCount   56+F: dayStampB
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quillmere {

// Room for image flags; a library holds far fewer images (at most 1000).
inline constexpr int ImageFlagCapacity = 20480;

struct SettingsRecord {
    std::int32_t intervalSeconds = 10;
    std::int32_t randomOrder = 1;
    std::int32_t showClock = 1;
    std::int32_t clockFormat = 0;
    std::int32_t clockPosition = 0;
    std::int32_t exitOnKey = 1;
    std::int32_t exitOnLeftClick = 1;
    std::int32_t exitOnRightClick = 1;
    std::int32_t exitOnMouseMove = 1;
    std::array<std::uint8_t, ImageFlagCapacity> imageEnabled{};
    std::int32_t dayStampA = 0;
    std::int32_t stampCount = 0;
    std::int32_t dayStampB = 0;

    bool operator==(const SettingsRecord&) const = default;
};

// The record's values in their file order: the fields the file layout calls "the nine values".
inline constexpr std::array SettingsValueFields{
    &SettingsRecord::intervalSeconds, &SettingsRecord::randomOrder,
    &SettingsRecord::showClock,       &SettingsRecord::clockFormat,
    &SettingsRecord::clockPosition,   &SettingsRecord::exitOnKey,
    &SettingsRecord::exitOnLeftClick, &SettingsRecord::exitOnRightClick,
    &SettingsRecord::exitOnMouseMove};

// Days from 30 December 1899 to the given proleptic Gregorian date (1 January 2000 is 36526). The
// date is a real one (month 1..12, day within the month) of a year from -32767 to 32767.
std::int32_t DayNumber(int year, int month, int day);

// Applies a settings file's bytes to `record`. A header other than (1, 0) leaves the record
// untouched and returns false. A file that ends early reads its missing value bytes as 0 (a value
// cut by the end keeps the bytes that were there in its low-order positions). Flags beyond the
// file's flag count, or beyond its end, keep their values. A flag count above ImageFlagCapacity
// fills the whole flag block and skips the surplus; a negative count reads no flags. Either way the
// trailing stamps are read where the count puts them.
bool ApplySettingsFile(SettingsRecord& record, std::span<const std::uint8_t> file);

// The number of image flags that ApplySettingsFile takes from a settings file's bytes: its flag
// count limited to 0..ImageFlagCapacity; 0 for a file whose header is not (1, 0).
std::int32_t SettingsFileFlagCount(std::span<const std::uint8_t> file);

// The file for `record` with `imageCount` flags (clamped to 0..ImageFlagCapacity): 60 + that many
// bytes.
std::vector<std::uint8_t> EncodeSettingsFile(const SettingsRecord& record, std::int32_t imageCount);

} // namespace quillmere

// Every field to its default; both day stamps become `today`.
void ResetSettings(quillmere::SettingsRecord& record, std::int32_t today);
