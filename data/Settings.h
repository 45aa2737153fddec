#pragma once
// The program-wide settings record and its file (where FileLocations says).
#include "data/SettingsRecord.h"

#include <string>

namespace quillmere {

// Replaces `record` by the settings file at `path` when it can be read and its header is right;
// otherwise leaves it as it is. Reports nothing.
void LoadSettingsFrom(SettingsRecord& record, const std::string& path);
// Writes `record` with its first `imageCount` image flags to `path`, replacing the file there only
// once the new one is complete; false when it could not (the folder must exist).
bool SaveSettingsTo(const SettingsRecord& record, std::int32_t imageCount, const std::string& path);

// What a save did: the file it wrote or tried to write, and 0 or the errno value that stopped it.
struct SettingsSaveResult {
    std::string path;
    int error = 0;
};

// The error box's text for a save that failed: the file and the system's reason.
std::string SettingsNotSavedText(const SettingsSaveResult& result);

} // namespace quillmere

// The one settings record of the process. Reset at start-up, replaced from the file at each window
// construction, edited only by the settings dialog.
extern quillmere::SettingsRecord SaverSettings;

// Defaults, with today's local day number in both stamps.
void ResetSettings();

// LoadSettingsFrom(SaverSettings, SettingsPath()), except after a save of this process that failed
// (and until one succeeds): the record in memory is then newer than any file, so it is kept.
void LoadSettings();

// Writes SaverSettings with its first `flagCount` image flags (one per library image) to
// SettingsSavePath(), making its folder when needed. The count is the caller's, so the save does
// not depend on whether the image store is still loaded. The new file replaces the old one only
// once it is complete, so a failed save leaves the previous file intact; the caller tells the user.
quillmere::SettingsSaveResult SaveSettings(std::int32_t flagCount);
// SaveSettings(ImageLibrary.imageCount): only while the store is loaded, since a freed store
// counts no images and the file would keep no image flags.
quillmere::SettingsSaveResult SaveSettings();
