/*
 * Keeps the process's one settings record and moves it between memory and its file. Loading reads
 * the whole file and lets ApplySettingsFile overwrite the record; saving encodes the record and
 * has the bytes written atomically. SaveSettings and LoadSettings share a flag, set from each
 * save's result, that makes loading leave the record alone while memory holds edits the file
 * lacks. LoadSettingsFrom and SaveSettingsTo work on a given path and do not touch that flag.
 */
#include "data/Settings.h"

#include "data/FileLocations.h"
#include "data/ImageLibrary.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"
#include "toolkit/ui/LocalClock.h"

#include <filesystem>

using namespace quillmere;

SettingsRecord SaverSettings;

namespace {
// Set by a save that failed, cleared by one that succeeded.
bool unsavedChanges = false;
} // namespace

void ResetSettings() {
    const LocalDateTime now = CurrentLocalDateTime();
    ResetSettings(SaverSettings, DayNumber(now.year, now.month, now.day));
}

void quillmere::LoadSettingsFrom(SettingsRecord& record, const std::string& path) {
    if (const auto bytes = ReadWholeFile(path))
        ApplySettingsFile(record, *bytes);
}

void LoadSettings() {
    if (unsavedChanges)
        return;
    LoadSettingsFrom(SaverSettings, SettingsPath());
}

bool quillmere::SaveSettingsTo(const SettingsRecord& record, std::int32_t imageCount,
                               const std::string& path) {
    const std::vector<std::uint8_t> bytes = EncodeSettingsFile(record, imageCount);
    return WriteFileAtomically(path, bytes);
}

SettingsSaveResult SaveSettings(std::int32_t flagCount) {
    SettingsSaveResult result;
    result.path = SettingsSavePath();
    const std::string folder = std::filesystem::path(result.path).parent_path().string();
    // A bare file name has an empty parent, and then there is no folder to make. An error here
    // skips the write and is the one reported.
    result.error = folder.empty() ? 0 : MakeUserFolders(folder);
    if (result.error == 0)
        result.error =
            TryWriteFileAtomically(result.path, EncodeSettingsFile(SaverSettings, flagCount));
    unsavedChanges = result.error != 0;
    return result;
}

SettingsSaveResult SaveSettings() {
    return SaveSettings(ImageLibrary.imageCount);
}

std::string quillmere::SettingsNotSavedText(const SettingsSaveResult& result) {
    return "The settings could not be saved to \"" + result.path +
           "\": " + SystemErrorText(result.error);
}
