/*
 * Puts setenv, unsetenv and putenv in the program itself, where the dynamic linker finds them
 * ahead of the C library's. Each wrapper looks up the next definition once, has Check write a
 * report if one is due, then forwards arguments and result unchanged.
 */
#include "EnvironmentWatch.h"

#include <dirent.h>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace quillmere::testing_support {

namespace {

int reportFd = -1;

// The kernel lists one entry per thread here. An unreadable directory gives 0, which Check treats
// as a single thread.
int ThreadCount() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

void Check(const char* function, const char* name) {
    if (reportFd < 0 || ThreadCount() <= 1)
        return;
    std::string line = function;
    line.append(" ").append(name ? name : "").append(" beside another thread\n");
    // A report that cannot be written shows as a missing line, which the caller's log check sees.
    (void)!write(reportFd, line.data(), line.size());
}

template <class Function> Function Real(const char* symbol) {
    // RTLD_NEXT skips this program's own definition; a plain lookup would find the wrapper again
    // and recurse.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

void ReportEnvironmentChangesBesideThreads(int fd) {
    reportFd = fd;
}

} // namespace quillmere::testing_support

using quillmere::testing_support::Check;
using quillmere::testing_support::Real;

extern "C" int setenv(const char* name, const char* value, int replace) {
    static const auto real = Real<int (*)(const char*, const char*, int)>("setenv");
    Check("setenv", name);
    return real(name, value, replace);
}

extern "C" int unsetenv(const char* name) {
    static const auto real = Real<int (*)(const char*)>("unsetenv");
    Check("unsetenv", name);
    return real(name);
}

extern "C" int putenv(char* string) {
    static const auto real = Real<int (*)(char*)>("putenv");
    // The whole "NAME=value" text is reported as the name.
    Check("putenv", string);
    return real(string);
}
