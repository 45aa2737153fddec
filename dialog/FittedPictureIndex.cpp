/*
 * Writes the index of fitted pictures as text and reads it back, and computes the key that names a
 * stream. The writer and the parser share the header and mirror each other's field order and
 * escaping, so a change to one needs the same change in the other. Parsing is all or nothing: one
 * malformed line discards the whole index.
 */
#include "dialog/FittedPictureIndex.h"

#include <charconv>

namespace quillmere {

namespace {

constexpr std::string_view kIndexHeader = "quillmere fitted pictures 1 ";

// A raw newline would end the source's line early. Backslashes are doubled so that a path holding
// a backslash followed by "n" is not read back as a newline. Spaces need no escape because the
// path is the last field.
std::string EscapedPath(std::string_view path) {
    std::string text;
    for (const char c : path) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else
            text += c;
    }
    return text;
}

std::optional<std::string> UnescapedPath(std::string_view text) {
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            path += text[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text is malformed.
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == '\\')
            path += '\\';
        else if (text[i] == 'n')
            path += '\n';
        else
            return std::nullopt;
    }
    return path;
}

// Takes a number and the single space that must follow it off the front of the text: "12 34 x"
// gives 12 and leaves "34 x". The end is compared before it is read, since the view may stop
// there. On failure the text stays as it was.
template <class Number> bool TakeNumber(std::string_view& text, Number& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end == text.data() + text.size() || *end != ' ')
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

std::optional<std::pair<std::string, FittedSource>> ParseSourceLine(std::string_view line) {
    FittedSource source;
    // Each call consumes its field, so this order must match the line's.
    if (!TakeNumber(line, source.state.size) || !TakeNumber(line, source.state.modified) ||
        !TakeNumber(line, source.stream.length) || !TakeNumber(line, source.stream.hash, 16))
        return std::nullopt;
    // What is left after the fourth space is the path, its own spaces included.
    auto path = UnescapedPath(line);
    if (!path || path->empty())
        return std::nullopt;
    return std::pair{std::move(*path), source};
}

} // namespace

StreamKey StreamKeyOf(std::span<const std::uint8_t> stream) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t byte : stream) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    return {stream.size(), hash};
}

std::string FormatFittedPictureIndex(const FittedPictureIndex& index) {
    std::string text = std::string(kIndexHeader) + std::to_string(index.areaWidth) + "x" +
                       std::to_string(index.areaHeight) + "\n";
    // A 64-bit hash has at most 16 hexadecimal digits, so the conversion always fits. It writes no
    // terminator, so the string is built up to the returned end.
    char hash[17];
    for (const auto& [path, source] : index.sources) {
        const auto end = std::to_chars(hash, hash + sizeof hash - 1, source.stream.hash, 16).ptr;
        text += std::to_string(source.state.size) + " " + std::to_string(source.state.modified) +
                " " + std::to_string(source.stream.length) + " " + std::string(hash, end) + " " +
                EscapedPath(path) + "\n";
    }
    return text;
}

std::optional<FittedPictureIndex> ParseFittedPictureIndex(std::string_view text) {
    // The required final newline rejects text cut off within a line and ensures that each search
    // for a newline below finds one.
    if (!text.starts_with(kIndexHeader) || !text.ends_with('\n'))
        return std::nullopt;
    text.remove_prefix(kIndexHeader.size());
    FittedPictureIndex index;
    const std::size_t headerEnd = text.find('\n');
    const std::string_view area = text.substr(0, headerEnd);
    const std::size_t x = area.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = std::from_chars(area.data(), area.data() + x, index.areaWidth);
    const auto height =
        std::from_chars(area.data() + x + 1, area.data() + area.size(), index.areaHeight);
    // Both numbers must use up their whole part: "640x480" passes, "640x480 " and "x480" do not.
    if (width.ec != std::errc() || width.ptr != area.data() + x || height.ec != std::errc() ||
        height.ptr != area.data() + area.size())
        return std::nullopt;
    text.remove_prefix(headerEnd + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        auto source = ParseSourceLine(text.substr(0, end));
        if (!source)
            return std::nullopt;
        // If a path is repeated, its first line wins, as insert does not overwrite.
        index.sources.insert(std::move(*source));
        text.remove_prefix(end + 1);
    }
    return index;
}

} // namespace quillmere
