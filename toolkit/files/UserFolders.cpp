/*
 * Looks up the running user's folders from the environment and the user database, and checks,
 * creates or deletes paths on disk. The two XDG lookups share one helper, while the home lookup
 * has its own fallback. Failures come back as return values: an empty string, false or an errno
 * number.
 */
#include "toolkit/files/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmere {

namespace {

// A relative or empty value fails the '/' test and counts as unset. The fallback must begin with a
// slash, because it is appended to HOME as is.
std::string BaseFolder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + fallbackUnderHome;
}

} // namespace

std::string UserConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserDataHome() {
    return BaseFolder("XDG_DATA_HOME", "/.local/share");
}

bool FolderIsOursAndWritable(const std::string& folder) {
    struct stat info {};
    // The effective ids decide, as they do when the file is written.
    return !folder.empty() && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = EnvironmentValue("HOME");
    if (!home.empty() && home.front() == '/')
        return home;
    // The entry lives in storage that a later lookup may overwrite, so the path is returned as a
    // copy.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? std::string(entry->pw_dir)
                                                             : std::string();
}

int MakeUserFolders(const std::string& path) {
    if (path.empty())
        return ENOENT;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        // Parents come first: for /a/b/c with only /a present, the recursion stops at /a, then
        // makes b, then c.
        if (const int error = MakeUserFolders(path.substr(0, slash)); error != 0)
            return error;
    }
    // EEXIST is accepted because another process may create the folder after the stat above, and
    // because "/a/b/" has already made "/a/b" as its own parent.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace quillmere
