/*
 * Converts the settings record to and from the bytes of its file. Reading and writing share one
 * order of header, values, flag count, flags and stamps, so a change to the layout must be made in
 * ApplySettingsFile, SettingsFileFlagCount and EncodeSettingsFile together. Reading goes through a
 * FileCursor that stops at the end of the bytes, so a short file yields zeros instead of an error.
 */
#include "data/SettingsRecord.h"

#include "data/LittleEndian.h"

#include <algorithm>
#include <chrono>

using namespace quillmere;

namespace quillmere {

namespace {

// Reads from a byte span the way the file functions read a short file: bytes past the end are
// never there, so what they would have filled keeps its value (0 for a fresh integer).
class FileCursor {
public:
    explicit FileCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int32_t ReadInt32() {
        const auto value = static_cast<std::int32_t>(ReadLittleEndian32(bytes_, position_));
        // With 2 bytes left, the value gets them as its low half and the cursor stops at the end;
        // the next read gives 0.
        Skip(4);
        return value;
    }

    void ReadBytes(std::uint8_t* out, std::size_t count) {
        const std::size_t available = std::min(count, Remaining());
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), available, out);
        position_ += available;
    }

    void Skip(std::size_t count) { position_ += std::min(count, Remaining()); }

private:
    // Cannot wrap, because each move of `position_` is limited to what remains.
    std::size_t Remaining() const { return bytes_.size() - position_; }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

void PutInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    AppendLittleEndian32(out, static_cast<std::uint32_t>(value));
}

} // namespace

std::int32_t DayNumber(int year, int month, int day) {
    using namespace std::chrono;
    constexpr sys_days epoch = 1899y / December / 30d;
    const sys_days date = std::chrono::year(year) / month / day;
    // The epoch itself is day 0, so 1 January 1900 is day 2.
    return static_cast<std::int32_t>((date - epoch).count());
}

bool ApplySettingsFile(SettingsRecord& record, std::span<const std::uint8_t> file) {
    FileCursor in(file);
    const std::int32_t word1 = in.ReadInt32();
    const std::int32_t word2 = in.ReadInt32();
    // Tested before the first write to `record`, so that a foreign file changes nothing.
    if (word1 != 1 || word2 != 0)
        return false;

    for (const auto field : SettingsValueFields)
        record.*field = in.ReadInt32();

    const std::int32_t flagCount = in.ReadInt32();
    if (flagCount > 0) {
        const auto count = static_cast<std::size_t>(flagCount);
        // A count of 20500 reads 20480 flags and skips 20, which leaves the cursor at the stamps,
        // at byte 48 + 20500.
        const std::size_t kept = std::min<std::size_t>(count, ImageFlagCapacity);
        in.ReadBytes(record.imageEnabled.data(), kept);
        in.Skip(count - kept);
    }

    record.dayStampA = in.ReadInt32();
    record.stampCount = in.ReadInt32();
    record.dayStampB = in.ReadInt32();
    return true;
}

std::int32_t SettingsFileFlagCount(std::span<const std::uint8_t> file) {
    FileCursor in(file);
    if (in.ReadInt32() != 1 || in.ReadInt32() != 0)
        return 0;
    // Nine values of 4 bytes take the cursor from byte 8 to the flag count at byte 44.
    in.Skip(SettingsValueFields.size() * sizeof(std::int32_t));
    return std::clamp<std::int32_t>(in.ReadInt32(), 0, ImageFlagCapacity);
}

std::vector<std::uint8_t> EncodeSettingsFile(const SettingsRecord& record,
                                             std::int32_t imageCount) {
    // The clamp also keeps the copy of the flags below inside the array.
    const std::int32_t flagCount = std::clamp<std::int32_t>(imageCount, 0, ImageFlagCapacity);
    std::vector<std::uint8_t> out;
    // Besides the flags there are 15 words: 2 in the header, 9 values, the flag count and 3
    // stamps, so 60 bytes.
    out.reserve(60 + static_cast<std::size_t>(flagCount));
    PutInt32(out, 1);
    PutInt32(out, 0);
    for (const auto field : SettingsValueFields)
        PutInt32(out, record.*field);
    PutInt32(out, flagCount);
    out.insert(out.end(), record.imageEnabled.begin(), record.imageEnabled.begin() + flagCount);
    PutInt32(out, record.dayStampA);
    PutInt32(out, record.stampCount);
    PutInt32(out, record.dayStampB);
    return out;
}

} // namespace quillmere

void ResetSettings(SettingsRecord& record, std::int32_t today) {
    record = SettingsRecord{};
    // The array starts out as zeros, so the flags are set to 1 here. Flags that a settings file
    // applied later does not cover keep this value.
    record.imageEnabled.fill(1);
    record.dayStampA = today;
    record.stampCount = 0;
    record.dayStampB = today;
}
