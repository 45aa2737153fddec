/*
 * Joins the show options' text form to their file. Reading checks the path, the size and then the
 * bytes before parsing, and a failed check gives default options; writing makes the folder first,
 * then formats and replaces the file.
 */
#include "data/ShowOptions.h"

#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"

#include <cstdint>
#include <span>

namespace quillmere {

std::string ShowOptionsPath() {
    const std::string config = UserConfigHome();
    return config.empty() ? std::string() : config + "/quillmere/show.conf";
}

ShowOptions ReadShowOptions() {
    const std::string path = ShowOptionsPath();
    if (path.empty())
        return {};
    // The size is looked at first so that a huge file is never read into memory.
    const auto identity = IdentifyFile(path);
    if (!identity || identity->size < 0 ||
        static_cast<std::uint64_t>(identity->size) > LargestShowOptionsFile)
        return {};
    const auto bytes = ReadWholeFile(path);
    // The file may have grown since its size was looked at, so the limit is tested again on the
    // bytes read.
    if (!bytes || bytes->size() > LargestShowOptionsFile)
        return {};
    return ParseShowOptions(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool WriteShowOptions(const ShowOptions& options) {
    const std::string path = ShowOptionsPath();
    // ShowOptionsPath puts a slash before the file name, so the cut at the last one leaves the
    // folder.
    if (path.empty() || MakeUserFolders(path.substr(0, path.rfind('/'))) != 0)
        return false;
    const std::string text = FormatShowOptions(options);
    return WriteFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace quillmere
