#pragma once
// A folder held open, read by its file descriptor: its entries are looked at and its sub-folders
// opened relative to it, so the cost of each step does not grow with the folder's depth (no path
// is resolved from the root again) and no path length limit applies.
#include <string>
#include <variant>
#include <vector>

#include "toolkit/files/FileProbe.h"

namespace quillmere {

// One entry of a folder: its name and what it is, links followed (a link to a folder is a
// Folder, a link to nothing a DanglingLink).
struct FolderEntry {
    std::string name;
    NodeStatus status;
};

class FolderHandle {
public:
    // The folder at `path` (links followed), or the errno value of why it cannot be opened
    // (ENOTDIR when it is no folder).
    static std::variant<FolderHandle, int> Open(const std::string& path);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    // Which folder this is.
    const NodeStatus& Status() const { return status; }

    // Every entry but "." and "..", in the order the system lists them, or the errno value of why
    // the folder cannot be listed. Each entry's status is asked relative to this folder.
    std::variant<std::vector<FolderEntry>, int> Entries() const;

    // The sub-folder `name` (a plain name, links followed), or the errno value of why not.
    std::variant<FolderHandle, int> OpenChild(const std::string& name) const;

private:
    explicit FolderHandle(int descriptor);
    int fd;
    NodeStatus status;
};

} // namespace quillmere
