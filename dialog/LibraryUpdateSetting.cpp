#include "dialog/LibraryUpdateSetting.h"

#include "toolkit/FileIO.h"
#include "toolkit/UserFolders.h"

#include <span>
#include <string_view>

namespace quillmere {

namespace {

constexpr std::string_view kOnLine = "keep-up-to-date=true";

} // namespace

std::string LibraryUpdateSettingPath() {
    return UserConfigHome() + "/quillmere/library-updates";
}

bool ReadKeepLibraryUpToDate() {
    const auto bytes = ReadWholeFile(LibraryUpdateSettingPath());
    if (!bytes)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (text.substr(start, end - start) == kOnLine)
            return true;
        start = end + 1;
    }
    return false;
}

int WriteKeepLibraryUpToDate(bool on) {
    const std::string path = LibraryUpdateSettingPath();
    if (const int error = MakeUserFolders(path.substr(0, path.rfind('/'))); error != 0)
        return error;
    const std::string text = "# Quillmere: take in the photo folders' changes by itself\n" +
                             std::string(on ? kOnLine : "keep-up-to-date=false") + "\n";
    return TryWriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace quillmere
