/*
 * Keeps the two choices of how the library is built as key=value lines in a text file. Reader and
 * writer share the keys and the table of rule names, so each understands the other. The reader
 * starts from the defaults and changes only what it recognises.
 */
#include "dialog/LibraryUpdateSetting.h"

#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"

#include <span>
#include <string_view>

namespace quillmere {

namespace {

constexpr std::string_view kKeepKey = "keep-up-to-date=";
constexpr std::string_view kOverLimitKey = "over-1000=";

// Both directions go through this table. An OverLimit value without a row would be written as no
// line at all and read back as the default, Spread.
constexpr std::pair<OverLimit, std::string_view> kOverLimitNames[] = {
    {OverLimit::Spread, "spread"}, {OverLimit::Newest, "newest"}, {OverLimit::First, "first"}};

// Anything other than exactly "true" after the first key reads as off, while an unknown rule name
// leaves overLimit as it was. When a key is repeated, its last recognised value wins.
void ReadLine(std::string_view line, LibraryUpdateSettings& settings) {
    if (line.starts_with(kKeepKey))
        settings.keepUpToDate = line.substr(kKeepKey.size()) == "true";
    if (!line.starts_with(kOverLimitKey))
        return;
    for (const auto& [rule, name] : kOverLimitNames)
        if (line.substr(kOverLimitKey.size()) == name)
            settings.overLimit = rule;
}

} // namespace

std::string LibraryUpdateSettingPath() {
    return UserConfigHome() + "/quillmere/library-updates";
}

LibraryUpdateSettings ReadLibraryUpdateSettings() {
    LibraryUpdateSettings settings;
    const auto bytes = ReadWholeFile(LibraryUpdateSettingPath());
    if (!bytes)
        return settings;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline, find returns npos and min turns it into the text's end. For
        // "a\nbc" the pieces are 0 to 1 and 2 to 4; start then becomes 5 and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ReadLine(text.substr(start, end - start), settings);
        start = end + 1;
    }
    return settings;
}

int WriteLibraryUpdateSettings(const LibraryUpdateSettings& settings) {
    const std::string path = LibraryUpdateSettingPath();
    if (const int error = MakeUserFolders(path.substr(0, path.rfind('/'))); error != 0)
        return error;
    std::string text = "# Quillmere: how the library is built from the photo folders\n";
    text += std::string(kKeepKey) + (settings.keepUpToDate ? "true" : "false") + "\n";
    for (const auto& [rule, name] : kOverLimitNames)
        if (rule == settings.overLimit)
            text += std::string(kOverLimitKey) + std::string(name) + "\n";
    return TryWriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace quillmere
