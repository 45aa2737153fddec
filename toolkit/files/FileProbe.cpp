/*
 * Tells what stands at a path, reads a file's first bytes and checks whether a write could go
 * ahead, with failures handed back as errno values. ProbeNodeAt does the status work: ProbePath
 * calls it relative to the working directory, and NodeKindReason turns its result into words.
 * ReadFileStart and WriteTargetError ask the system afresh instead of taking an earlier probe, so
 * each can be called alone. Nothing is shared between calls, and an answer holds only for the
 * moment it was asked.
 */
#include "toolkit/files/FileProbe.h"

#include "toolkit/files/FileIO.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

// The folder part of `path` ("." when it has none), for the checks before a write.
std::string FolderPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

NodeStatus ProbeNodeAt(int folder, const char* name) {
    NodeStatus status;
    struct stat info {};
    // Flags of 0 follow links, so a link to a folder is reported as a folder.
    if (::fstatat(folder, name, &info, 0) == 0) {
        if (S_ISREG(info.st_mode))
            status.kind = NodeKind::File;
        else if (S_ISDIR(info.st_mode))
            status.kind = NodeKind::Folder;
        else if (S_ISFIFO(info.st_mode))
            status.kind = NodeKind::Fifo;
        else if (S_ISSOCK(info.st_mode))
            status.kind = NodeKind::Socket;
        else
            status.kind = NodeKind::Device;
        // Seconds and nanoseconds join into one number: 2 s and 5 ns give 2000000005.
        status.modified =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        status.device = info.st_dev;
        status.inode = info.st_ino;
        return status;
    }
    // Kept at once, because the second fstatat below may overwrite errno.
    status.error = errno;
    if (status.error == ELOOP) {
        status.kind = NodeKind::LinkLoop;
    } else if (status.error == ENOENT) {
        // Missing, unless a link stands there whose target is what is missing.
        struct stat link {};
        // Asks about the link itself. For a link `a` to an absent `b`, the first call failed with
        // ENOENT but this one succeeds, which gives DanglingLink.
        status.kind =
            ::fstatat(folder, name, &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode)
                ? NodeKind::DanglingLink
                : NodeKind::Missing;
    } else {
        status.kind = NodeKind::Unreadable;
    }
    return status;
}

NodeStatus ProbePath(const std::string& path) {
    return ProbeNodeAt(AT_FDCWD, path.c_str());
}

std::string NodeKindReason(const NodeStatus& status) {
    switch (status.kind) {
    case NodeKind::File:
    case NodeKind::Folder:
        return {};
    case NodeKind::Fifo:
        return "a named pipe (FIFO), not a file";
    case NodeKind::Device:
        return "a device, not a file";
    case NodeKind::Socket:
        return "a socket, not a file";
    case NodeKind::DanglingLink:
        return "a dangling link (its target does not exist)";
    case NodeKind::LinkLoop:
        return "a loop of links (" + SystemErrorText(ELOOP) + ")";
    case NodeKind::Missing:
        return "no such file or folder";
    case NodeKind::Unreadable:
        break;
    }
    return "cannot be read (" + SystemErrorText(status.error) + ")";
}

std::variant<std::vector<std::uint8_t>, int> ReadFileStart(const std::string& path,
                                                           std::size_t count) {
    // O_NONBLOCK: a FIFO put there after the caller looked would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = 0;
    // Asked of the open descriptor, so the kind checked belongs to the very node that is read,
    // even if the name has passed to another since.
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    std::vector<std::uint8_t> bytes(count);
    std::size_t got = 0;
    // A read may return less than asked, so it repeats until `count` bytes or the end: for a count
    // of 16 and a 10-byte file, n is 10, then 0. An empty file gives an empty vector, not an
    // error.
    while (error == 0 && got < count) {
        const ssize_t n = ::read(fd, bytes.data() + got, count - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0)
        return error;
    bytes.resize(got);
    return bytes;
}

int WriteTargetError(const std::string& path) {
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    // ENOENT alone passes: the name may be free, or its folder absent, which the folder check
    // below tells apart.
    if (!exists && errno != ENOENT)
        return errno;
    if (exists && S_ISDIR(target.st_mode))
        return EISDIR;
    if (exists && !S_ISREG(target.st_mode))
        return EINVAL;
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return errno;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return 0; // its folder is the target's: the write finds and checks it
    const std::string folder = FolderPart(path);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        return errno;
    if (!S_ISDIR(folderInfo.st_mode))
        return ENOTDIR;
    // The write makes a new file in the folder and renames it over the name.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return errno;
    return 0;
}

} // namespace quillmere
