/*
 * Builds one session's name from its two display strings.
 */
#include "watcher/WatcherInstanceName.h"

#include "data/DisplayKey.h"

#include <cctype>

namespace quillmere {

std::string WatcherInstanceName(std::string_view x11Display, std::string_view waylandDisplay) {
    std::string name = "QUILLMERE_IDLE";
    for (const std::string& value : {XDisplayKey(x11Display), std::string(waylandDisplay)}) {
        // Added even before an empty value; '_' inside values becomes '-', so the last two
        // underscores delimit the parts.
        name += '_';
        for (const char c : value)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    return name;
}

} // namespace quillmere
