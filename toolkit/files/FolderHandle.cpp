/*
 * Owns one open directory descriptor and lists, probes and opens sub-folders relative to it. Open
 * and OpenChild get the descriptor and give it to the private constructor, which records the
 * folder's own status. A move leaves -1 behind, so each descriptor is closed once. A child has its
 * own descriptor and may outlive its parent.
 */
#include "toolkit/files/FolderHandle.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillmere {

namespace {

// O_DIRECTORY makes the open itself fail with ENOTDIR for anything but a folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

} // namespace

FolderHandle::FolderHandle(int descriptor) : fd(descriptor) {
    status = ProbeNodeAt(fd, ".");
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : fd(std::exchange(other.fd, -1)), status(other.status) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        // The folder held so far is closed before its descriptor is overwritten, or it would leak.
        if (fd >= 0)
            ::close(fd);
        fd = std::exchange(other.fd, -1);
        status = other.status;
    }
    return *this;
}

FolderHandle::~FolderHandle() {
    if (fd >= 0)
        ::close(fd);
}

std::variant<FolderHandle, int> FolderHandle::Open(const std::string& path) {
    const int descriptor = ::open(path.c_str(), kFolderFlags);
    if (descriptor < 0)
        return errno;
    return FolderHandle(descriptor);
}

std::variant<FolderHandle, int> FolderHandle::OpenChild(const std::string& name) const {
    const int descriptor = ::openat(fd, name.c_str(), kFolderFlags);
    if (descriptor < 0)
        return errno;
    return FolderHandle(descriptor);
}

std::variant<std::vector<FolderEntry>, int> FolderHandle::Entries() const {
    // The listing gets a descriptor of its own: closedir closes it, and this one stays for
    // fstatat and openat.
    const int listing = ::openat(fd, ".", kFolderFlags);
    if (listing < 0)
        return errno;
    DIR* folder = ::fdopendir(listing);
    if (!folder) {
        // Saved first, since close may change errno.
        const int error = errno;
        ::close(listing);
        return error;
    }
    std::vector<FolderEntry> entries;
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart. It
        // is cleared each round because the probe below may set it.
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) {
            error = errno;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        entries.push_back({name, ProbeNodeAt(fd, entry->d_name)});
    }
    ::closedir(folder);
    if (error != 0)
        return error;
    return entries;
}

} // namespace quillmere
