/*
 * Takes a lock on one file per name in a per-user directory and reports whether the lock was free.
 * Both public functions find that directory afresh through the same helper, so the folder reported
 * matches the one locked while the environment stays the same.
 */
#include "toolkit/InstanceClaim.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

bool IsPrivateDirectory(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// "" when no trustworthy directory can be had.
std::string LockDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    const std::string fallback = "/tmp/quillmere-" + std::to_string(::getuid());
    ::mkdir(fallback.c_str(), 0700);
    // An existing directory makes mkdir fail, so its result is ignored and whatever is found there
    // is checked instead.
    return IsPrivateDirectory(fallback) ? fallback : std::string();
}

} // namespace

std::string InstanceClaimFolder() {
    return LockDirectory();
}

bool ClaimInstanceName(const std::string& name) {
    const std::string directory = LockDirectory();
    if (directory.empty())
        return true;
    const std::string path = directory + "/" + name + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !heldElsewhere;
    }
    return true; // the descriptor is kept open on purpose: it is the claim
}

} // namespace quillmere
