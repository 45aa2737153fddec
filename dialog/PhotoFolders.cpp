#include "dialog/PhotoFolders.h"

#include "data/Config.h"
#include "data/FileLocations.h"
#include "toolkit/FileIO.h"
#include "toolkit/UserFolders.h"

#include <filesystem>
#include <system_error>

namespace quillmere {

namespace {

std::string OwnFolder(const std::string& base) {
    const std::string folder = base + "/quillmere";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

} // namespace

std::string PhotoFoldersPath() {
    return UserConfigHome() + "/quillmere/photo-folders";
}

std::vector<std::string> LoadPhotoFolders() {
    std::vector<std::string> folders;
    const auto bytes = ReadWholeFile(PhotoFoldersPath());
    if (!bytes)
        return folders;
    std::string line;
    for (const std::uint8_t byte : *bytes) {
        if (byte != '\n') {
            line += static_cast<char>(byte);
            continue;
        }
        if (!line.empty())
            folders.push_back(line);
        line.clear();
    }
    if (!line.empty())
        folders.push_back(line);
    return folders;
}

bool SavePhotoFolders(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders)
        text += folder + '\n';
    OwnFolder(UserConfigHome());
    return WriteFileAtomically(
        PhotoFoldersPath(),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string PhotoLibraryTarget() {
    const std::string beside = ProgramDirectory();
    if (FolderIsOursAndWritable(beside))
        return LibraryPath();
    return OwnFolder(UserDataHome()) + "/" + ProductConstants.LibraryFileName;
}

} // namespace quillmere
