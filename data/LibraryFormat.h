#pragma once
// The image library container: two leading words (not interpreted), the image count N (0 to
// kMaxLibraryImages), a table of N byte lengths, then the N JPEG streams one after another. All
// integers are 32-bit two's complement little-endian without alignment; bytes after the last entry
// are not part of the library. Pure logic: no toolkit, no OS.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace quillmere {

inline constexpr std::int32_t kMaxLibraryImages = 1000;
inline constexpr std::size_t kLibraryHeaderSize = 12; // two leading words and the count

// Where one entry's JPEG bytes lie in the library file.
struct LibraryEntry {
    std::size_t offset = 0;
    std::size_t length = 0;
};

struct LibraryLayout {
    std::uint32_t firstWord = 0;
    std::uint32_t secondWord = 0;
    std::vector<LibraryEntry> entries; // in file order; entry i is image i
    std::size_t end = 0;               // first byte after the last entry
};

// Why a file is not a complete library, and where it breaks.
struct LibraryProblem {
    enum class Kind {
        EndsInHeader,      // shorter than the leading words and the count
        CountOutOfRange,   // count below 0 or above kMaxLibraryImages
        EndsInLengthTable, // the length table is cut off
        NegativeLength,    // a length with the sign bit set
        EndsInEntry,       // an entry is longer than what is left of the file
    };
    Kind kind = Kind::EndsInHeader;
    std::int64_t count = 0;   // the count read, when there is one
    std::int32_t entry = -1;  // the entry concerned (EndsInEntry, NegativeLength)
    std::int64_t length = 0;  // that entry's length
    std::size_t offset = 0;   // where the missing part starts
    std::size_t fileSize = 0; // bytes in the file

    // One line for a person, for example
    // "entry 3 (Image #4) needs 5000 bytes at byte 1234, but only 100 are left".
    std::string Describe() const;
};

using LibraryParse = std::variant<LibraryLayout, LibraryProblem>;

// Lays out a whole library file's bytes. Never reads outside `file`.
LibraryParse ParseLibrary(std::span<const std::uint8_t> file);

// The bytes of a library holding `entries` in order, both leading words written as 0. The caller
// keeps entries.size() within kMaxLibraryImages and each entry below 2 GiB.
std::vector<std::uint8_t> BuildLibrary(const std::vector<std::span<const std::uint8_t>>& entries);

} // namespace quillmere
