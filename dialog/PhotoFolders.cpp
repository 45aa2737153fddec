/*
 * Keeps the user's photo folders as a text file with one folder a line, and names the file their
 * own library is written to. Both save paths make the parent folder first and ignore a failure
 * there, which then shows when the file itself is written.
 */
#include "dialog/PhotoFolders.h"

#include "data/Config.h"
#include "data/FileLocations.h"
#include "dialog/TextLines.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"

namespace quillmere {

namespace {

std::string OwnFolder(const std::string& base) {
    std::string folder = base + "/quillmere";
    MakeUserFolders(folder); // a folder that cannot be made fails the write that follows
    return folder;
}

} // namespace

std::string PhotoFoldersPath() {
    return UserConfigHome() + "/quillmere/photo-folders";
}

std::vector<std::string> LoadPhotoFolders() {
    std::vector<std::string> folders = ReadTextLines(PhotoFoldersPath());
    std::erase_if(folders, [](const std::string& folder) { return folder.empty(); });
    return folders;
}

bool SavePhotoFolders(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders)
        text += folder + '\n';
    // Has to come before the write, which needs the folder to exist. An empty list is written as
    // an empty file and loads as no folders.
    OwnFolder(UserConfigHome());
    return WriteFileAtomically(
        PhotoFoldersPath(),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string PhotoLibraryTarget() {
    std::string target = UserLibraryTarget();
    // Cuts the file name off at the last slash: "/a/b/lib" gives "/a/b".
    MakeUserFolders(target.substr(0, target.rfind('/')));
    return target;
}

} // namespace quillmere
