#include "toolkit/files/FileIO.h"

#include "toolkit/memory/HugePages.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

constexpr const char* kTemporaryInfix = ".saving-";
constexpr std::size_t kTemporarySuffixLength = 6;
// As many hops as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;

// Room for `size` bytes at once (growing by doubling would hold two copies of a large library for a
// moment). A large buffer is asked for in huge pages where the system offers them on request: a
// library of 150 MB is otherwise filled through some 37 000 page faults, which cost more than
// copying the bytes.
void PrepareForLargeFill(std::vector<std::uint8_t>& bytes, std::size_t size) {
    bytes.reserve(size);
    AskForHugePages(bytes.data(), size);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the end of the file, straight into `bytes` up to `expected` bytes (the size the file
// had when opened), then through a small buffer for anything written meanwhile.
bool ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t expected) {
    PrepareForLargeFill(bytes, expected);
    bytes.resize(expected);
    std::size_t done = 0;
    while (done < expected) {
        const ssize_t n = ::read(fd, bytes.data() + done, expected - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    if (done < expected)
        return true; // the file shrank: what was there is all there is
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0644 & ~mask;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the kernel's protected-symlinks rule lets this process follow the link `info` at
// `path`: a link in a sticky folder every user may write into (/tmp) is followed only when it is
// the follower's own or the folder owner's. Another user's link there is how a file of ours would
// be replaced by a file of their choosing; the kernel stops that only for links it follows itself.
bool LinkTrusted(const std::string& path, const struct stat& info) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        return false;
    const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
    return !shared || info.st_uid == ::geteuid() || info.st_uid == folderInfo.st_uid;
}

// The path that `path` names once every symbolic link in its last component is followed; the
// last one may name nothing yet (a dangling link). Nothing for a loop or an unreadable link
// (`error` then holds the errno value), or for a link the protected-symlinks rule would not
// follow (`error` is UntrustedLinkError).
std::optional<std::string> FinalLinkTarget(std::string path, int& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        if (!LinkTrusted(path, info)) {
            error = UntrustedLinkError;
            return std::nullopt;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) {
            error = errno != 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (target.front() != '/' && slash != std::string::npos)
            target.insert(0, path, 0, slash + 1);
        path = std::move(target);
    }
    error = ELOOP;
    return std::nullopt;
}

bool IsTemporaryName(const std::string& entry, const std::string& name) {
    const std::string prefix = name + kTemporaryInfix;
    if (entry.size() != prefix.size() + kTemporarySuffixLength ||
        entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// A live save holds a lock on its temporary file until the rename; a killed one held it until
// the kernel closed its files. Only unlocked ones of ours are stale.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, name))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}

std::string RandomSuffix() {
    static constexpr char kAlphabet[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i)
        suffix += kAlphabet[pick(source)];
    return suffix;
}

// The temporary file of one save: locked from its creation; `path` is empty while it has no name.
struct Temporary {
    int fd = -1;
    std::string path;
};

Temporary CreateTemporary(const std::string& folder, const std::string& name) {
    Temporary temporary;
    temporary.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (temporary.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, which a kill may leave behind for
        // the next save to remove.
        std::string pattern = folder + "/" + name + kTemporaryInfix + "XXXXXX";
        temporary.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (temporary.fd >= 0)
            temporary.path = std::move(pattern);
    }
    if (temporary.fd >= 0)
        ::flock(temporary.fd, LOCK_EX);
    return temporary;
}

// Links an unnamed temporary file into `folder` under a fresh temporary name.
bool NameTemporary(Temporary& temporary, const std::string& folder, const std::string& name) {
    if (!temporary.path.empty())
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(temporary.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = folder;
        path.append("/").append(name).append(kTemporaryInfix).append(RandomSuffix());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.path = std::move(path);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool FillTemporary(int fd, const struct stat* existing, std::span<const std::uint8_t> bytes) {
    bool ok = ::fchmod(fd, existing ? (existing->st_mode & 07777) : NewFileMode()) == 0;
    if (ok && existing && ::geteuid() == 0)
        ok = ::fchown(fd, existing->st_uid, existing->st_gid) == 0;
    return ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

// Makes the rename itself durable. A file system that cannot sync folders reports an error
// that says nothing about the file, so the result is not a failure of the save.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    const auto nanoseconds = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                        static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim),
                        nanoseconds(info.st_ctim)};
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok)
        ok = ReadAll(fd, bytes, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

int TryWriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    // Each failing step leaves its reason in errno; a step that fails without one (a write that
    // made no progress) is reported as an I/O error.
    errno = 0;
    int linkError = 0;
    const std::optional<std::string> target = FinalLinkTarget(path, linkError);
    if (!target)
        return linkError;
    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    // A device or pipe behind the name is not ours to replace, nor to copy a mode from.
    if (exists && !S_ISREG(existing.st_mode))
        return S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
    // Renaming over a file needs only the folder's permission; the file's own must hold too.
    if (exists && ::access(target->c_str(), W_OK) != 0)
        return errno;

    const std::string folder = FolderOf(*target);
    const std::string name = NameOf(*target);
    RemoveStaleTemporaries(folder, name);
    // Without a temporary file there is no safe way to replace the old file: rewriting it in place
    // would leave it empty or cut short when the process dies or the disk fills part way.
    errno = 0;
    Temporary temporary = CreateTemporary(folder, name);
    if (temporary.fd < 0)
        return errno != 0 ? errno : EIO;
    int error = 0;
    errno = 0;
    if (!FillTemporary(temporary.fd, exists ? &existing : nullptr, bytes) ||
        !NameTemporary(temporary, folder, name) ||
        std::rename(temporary.path.c_str(), target->c_str()) != 0)
        error = errno != 0 ? errno : EIO;
    if (error != 0 && !temporary.path.empty())
        ::unlink(temporary.path.c_str());
    // Closed only now, so that its lock marks the named temporary as in use until the rename.
    // The bytes were synced already: close has nothing left to report.
    ::close(temporary.fd);
    if (error == 0)
        SyncFolder(folder);
    return error;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    return TryWriteFileAtomically(path, bytes) == 0;
}

std::string SystemErrorText(int error) {
    if (error == UntrustedLinkError)
        return "it is another user's symbolic link in a folder that every user may write into, "
               "which is not followed (the system's protected-symlinks rule); nothing was written. "
               "Remove the link, or write to the file it points to by its own name";
    return std::strerror(error);
}

} // namespace quillmere
