#pragma once
// The lines of the Photos page's small text files (the folder list, the idle update's report).
#include <string>
#include <vector>

namespace quillmere {

// The lines of the file at `path`, without their newlines (a last line without one counts too);
// none when it is missing or unreadable.
std::vector<std::string> ReadTextLines(const std::string& path);

} // namespace quillmere
