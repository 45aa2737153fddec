/*
 * Turns the bytes of an image library into a table of entry positions, and builds such bytes from
 * a list of pictures. ParseLibrary checks the header, then the length table, then one entry after
 * another against the end of the file, and returns at the first mismatch with a LibraryProblem
 * holding the numbers read so far. Describe words that problem from the fields its kind fills.
 * Parsing copies no picture bytes: the layout holds offsets into the caller's file.
 */
#include "data/LibraryFormat.h"

#include "data/LittleEndian.h"

namespace quillmere {

namespace {

std::int32_t AsSigned(std::uint32_t word) {
    return static_cast<std::int32_t>(word); // two's complement since C++20
}

std::string Bytes(std::int64_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

} // namespace

std::string LibraryProblem::Describe() const {
    // Used by the two entry kinds below. Entries count from 0 and the image number shown from 1,
    // so entry 3 reads as Image #4.
    const std::string entryName =
        "entry " + std::to_string(entry) + " (Image #" + std::to_string(entry + 1) + ")";
    switch (kind) {
    case Kind::EndsInHeader:
        return "the file ends after " + Bytes(static_cast<std::int64_t>(fileSize)) +
               ", before the image count is complete";
    case Kind::CountOutOfRange:
        return "the image count " + std::to_string(count) + " is outside 0 to " +
               std::to_string(kMaxLibraryImages);
    case Kind::EndsInLengthTable:
        // Here `offset` is the size the file would need for a whole table, not the place where it
        // stops.
        return "the file ends after " + Bytes(static_cast<std::int64_t>(fileSize)) +
               ", inside the length table of " + std::to_string(count) + " entries (needs " +
               Bytes(static_cast<std::int64_t>(offset)) + ")";
    case Kind::NegativeLength:
        return entryName + " has the negative length " + std::to_string(length);
    case Kind::EndsInEntry:
        return entryName + " needs " + Bytes(length) + " at byte " + std::to_string(offset) +
               ", but only " +
               Bytes(static_cast<std::int64_t>(fileSize > offset ? fileSize - offset : 0)) +
               " are left";
    }
    return "the file is damaged";
}

LibraryParse ParseLibrary(std::span<const std::uint8_t> file) {
    LibraryProblem problem;
    problem.fileSize = file.size();
    if (file.size() < kLibraryHeaderSize) {
        problem.kind = LibraryProblem::Kind::EndsInHeader;
        problem.offset = kLibraryHeaderSize;
        return problem;
    }
    LibraryLayout layout;
    layout.firstWord = ReadLittleEndian32(file, 0);
    layout.secondWord = ReadLittleEndian32(file, 4);
    const std::int32_t count = AsSigned(ReadLittleEndian32(file, 8));
    problem.count = count;
    // Read as signed, a count word of 0xFFFFFFFF is -1 and fails here. A count of 0 passes and
    // gives an empty layout that ends at byte 12.
    if (count < 0 || count > kMaxLibraryImages) {
        problem.kind = LibraryProblem::Kind::CountOutOfRange;
        problem.offset = 8;
        return problem;
    }
    // Also where the first entry starts: 3 images give 12 + 4 * 3 = 24. The count is already
    // limited, so this cannot overflow.
    const std::size_t tableEnd = kLibraryHeaderSize + 4 * static_cast<std::size_t>(count);
    if (file.size() < tableEnd) {
        problem.kind = LibraryProblem::Kind::EndsInLengthTable;
        problem.offset = tableEnd;
        return problem;
    }
    std::size_t offset = tableEnd;
    layout.entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t length = AsSigned(ReadLittleEndian32(
            file, kLibraryHeaderSize + std::size_t{4} * static_cast<std::size_t>(i)));
        // Filled in before the two checks, so that either failure reports this entry.
        problem.entry = i;
        problem.length = length;
        problem.offset = offset;
        if (length < 0) {
            problem.kind = LibraryProblem::Kind::NegativeLength;
            return problem;
        }
        // `offset` never passes the end of the file, so the subtraction cannot wrap. In a 30-byte
        // file with one image the table ends at 16 and 14 bytes are left, so a length of 15 fails
        // and 14 fits.
        if (static_cast<std::size_t>(length) > file.size() - offset) {
            problem.kind = LibraryProblem::Kind::EndsInEntry;
            return problem;
        }
        layout.entries.push_back({offset, static_cast<std::size_t>(length)});
        offset += static_cast<std::size_t>(length);
    }
    layout.end = offset;
    return layout;
}

std::vector<std::uint8_t> BuildLibrary(const std::vector<std::span<const std::uint8_t>>& entries) {
    std::size_t total = kLibraryHeaderSize + 4 * entries.size();
    for (const auto& entry : entries)
        total += entry.size();
    std::vector<std::uint8_t> out;
    out.reserve(total);
    AppendLittleEndian32(out, 0);
    AppendLittleEndian32(out, 0);
    AppendLittleEndian32(out, static_cast<std::uint32_t>(entries.size()));
    // The whole table goes out before any picture bytes, since the parser finds each entry by
    // adding up the lengths before it.
    for (const auto& entry : entries)
        AppendLittleEndian32(out, static_cast<std::uint32_t>(entry.size()));
    for (const auto& entry : entries)
        out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

} // namespace quillmere
