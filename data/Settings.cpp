#include "data/Settings.h"

#include "data/FileLocations.h"
#include "data/ImageLibrary.h"
#include "toolkit/FileIO.h"
#include "toolkit/LocalClock.h"

using namespace quillmere;

SettingsRecord SaverSettings;

void ResetSettings() {
    const LocalDateTime now = CurrentLocalDateTime();
    ResetSettings(SaverSettings, DayNumber(now.year, now.month, now.day));
}

void quillmere::LoadSettingsFrom(SettingsRecord& record, const std::string& path) {
    if (const auto bytes = ReadWholeFile(path))
        ApplySettingsFile(record, *bytes);
}

void LoadSettings() {
    LoadSettingsFrom(SaverSettings, SettingsPath());
}

bool quillmere::SaveSettingsTo(const SettingsRecord& record, std::int32_t imageCount,
                               const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodeSettingsFile(record, imageCount);
    return WriteFileAtomically(path, bytes);
}

void SaveSettings(std::int32_t flagCount) {
    (void)SaveSettingsTo(SaverSettings, flagCount, SettingsPath());
}

void SaveSettings() {
    SaveSettings(ImageLibrary.imageCount);
}
