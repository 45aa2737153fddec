#include "toolkit/process/ModulePath.h"

#include <climits>
#include <unistd.h>

namespace quillmere {

std::string ModuleFilePath() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

} // namespace quillmere
