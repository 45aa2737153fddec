// The settings reader on arbitrary bytes, then the record it leaves written and read back: the
// reader never reads outside the file, and what it accepted survives a round trip.
#include "data/SettingsRecord.h"

#include <span>

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SettingsRecord record;
    ResetSettings(record, 46000);
    if (!ApplySettingsFile(record, std::span<const std::uint8_t>(data, size)))
        return 0;
    const std::vector<std::uint8_t> file = EncodeSettingsFile(record, ImageFlagCapacity);
    SettingsRecord again;
    ResetSettings(again, 1);
    if (!ApplySettingsFile(again, file) || !(again == record))
        __builtin_trap();
    return 0;
}
