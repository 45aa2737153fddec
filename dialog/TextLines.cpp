/*
 * Splits a file's bytes at each newline: "a\n\nb" gives "a", an empty line and "b", while "a\n"
 * gives just "a". A carriage return stays in its line.
 */
#include "dialog/TextLines.h"

#include "toolkit/files/FileIO.h"

namespace quillmere {

std::vector<std::string> ReadTextLines(const std::string& path) {
    std::vector<std::string> lines;
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return lines;
    std::string line;
    for (const std::uint8_t byte : *bytes) {
        if (byte != '\n') {
            line += static_cast<char>(byte);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace quillmere
