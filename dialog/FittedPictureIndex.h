#pragma once
// The index of pictures fitted by earlier library builds: for each source file (path, size and
// modification time) the library stream it became, named by its length and content hash, so a
// later build for the same picture area takes that stream from the library it is in instead of
// fitting the file again. Pure logic: no toolkit, no OS.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmere {

// What a source file was when it was fitted.
struct SourceState {
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch
    bool operator==(const SourceState&) const = default;
};

// A library stream, told from another without its bytes.
struct StreamKey {
    std::uint64_t length = 0;
    std::uint64_t hash = 0; // StreamHash
    bool operator==(const StreamKey&) const = default;
    auto operator<=>(const StreamKey&) const = default;
};

struct FittedSource {
    SourceState state;
    StreamKey stream;
};

struct FittedPictureIndex {
    int areaWidth = 0; // the picture area the streams were fitted into
    int areaHeight = 0;
    std::map<std::string, FittedSource> sources; // by source path
};

// The key of `stream`: its length and its 64-bit FNV-1a hash.
StreamKey StreamKeyOf(std::span<const std::uint8_t> stream);

// One header line, then one line per source ("size modified length hash path", the path with
// "\\" and newlines escaped).
std::string FormatFittedPictureIndex(const FittedPictureIndex& index);

// Reads what FormatFittedPictureIndex writes; nothing for any other text (an index that cannot be
// trusted is one to build anew).
std::optional<FittedPictureIndex> ParseFittedPictureIndex(std::string_view text);

} // namespace quillmere
