#include "toolkit/process/InstanceClaim.h"

#include "toolkit/files/UserFolders.h"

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

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

// The user's own place when the shared one is taken: in their cache folder, one per machine (a
// home shared by several machines must not join their sessions), the same for every process of
// the user there.
std::string HomeLockDirectory() {
    std::string cache = EnvironmentValue("XDG_CACHE_HOME");
    if (cache.empty() || cache.front() != '/') {
        const std::string home = HomeFolder();
        if (home.empty())
            return {};
        cache = home + "/.cache";
    }
    const std::string folder = cache + "/quillmere/run-" + HostName();
    if (MakeUserFolders(folder) != 0)
        return {};
    return IsPrivateDirectory(folder) ? folder : std::string();
}

// "" when no trustworthy directory can be had.
std::string LockDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return runtime;
    std::string shared = "/tmp/quillmere-" + std::to_string(::getuid());
    ::mkdir(shared.c_str(), 0700);
    if (IsPrivateDirectory(shared))
        return shared;
    // Another user made it first (or made it a link): their folder would let them switch our
    // guard off, or read and replace the watcher's record.
    return HomeLockDirectory();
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
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return !heldElsewhere;
    }
    return true; // the descriptor is kept open on purpose: it is the claim
}

bool InstanceNameHeld(const std::string& name) {
    const std::string directory = LockDirectory();
    if (directory.empty())
        return false;
    const std::string path = directory + "/" + name + ".lock";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace quillmere
