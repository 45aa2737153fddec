#pragma once
// What is at a path, told without waiting on it: the kind of node (a FIFO or device is named,
// never opened for reading), a file's first bytes read without blocking, and whether a file can be
// written there, asked before any work is done for it.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quillmere {

enum class NodeKind {
    File,         // a regular file
    Folder,       // a directory
    Fifo,         // a named pipe
    Device,       // a character or block device
    Socket,       // a local socket
    DanglingLink, // a symbolic link whose target does not exist
    LinkLoop,     // symbolic links that lead round in a circle (or too many of them)
    Missing,      // nothing there
    Unreadable,   // its kind cannot be told (`error` says why: EACCES, ENAMETOOLONG, ...)
};

// A node with symbolic links followed.
struct NodeStatus {
    NodeKind kind = NodeKind::Missing;
    int error = 0;             // the errno value for Unreadable
    std::int64_t modified = 0; // nanoseconds since the epoch, for File and Folder
    std::uint64_t device = 0;  // with `inode`: which folder or file it is
    std::uint64_t inode = 0;
};

// The node at `path`, links followed. Asks only for its status: nothing is opened.
NodeStatus ProbePath(const std::string& path);

// The same for `name` relative to the open folder descriptor `folder` (or AT_FDCWD): for the
// toolkit's own folder walk.
NodeStatus ProbeNodeAt(int folder, const char* name);

// "a named pipe (FIFO), not a file", "a dangling link (its target does not exist)", ...: why a node
// of this kind holds no picture; for Unreadable with the system's reason ("cannot be read
// (Permission denied)"). Empty for File and Folder.
std::string NodeKindReason(const NodeStatus& status);

// At most `count` first bytes of the regular file at `path` (links followed), or the errno value
// of why not: the file is opened without blocking (a FIFO or a device is never waited on) and
// anything else than a regular file is refused with EINVAL (EISDIR for a folder).
std::variant<std::vector<std::uint8_t>, int> ReadFileStart(const std::string& path,
                                                           std::size_t count);

// Why a file cannot be written at `path`, told before it is written, as an errno value: ENOENT
// when its folder does not exist, ENOTDIR when the folder is no folder, EISDIR when `path` is a
// folder, EINVAL when it is something else than a regular file, EACCES or EROFS when the folder
// (or the existing file) may not be written. 0 when nothing is known against it (the write can
// still fail: a full disk, or a link rule of the writer). The folder of a path that is a symbolic
// link is the link target's.
int WriteTargetError(const std::string& path);

} // namespace quillmere
