/*
 * Checks the library file's layout in both directions: building bytes from entries, and parsing
 * bytes into a layout or a problem. A file is a row of 32-bit little-endian words, namely two
 * leading words, the image count and one length per image, followed by the entries back to back.
 * ParseLibrary returns a variant, so each test first asserts which alternative it holds before
 * reading it. Broken files are checked by kind, by entry and by the wording of their description.
 */
#include "data/LibraryFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

using namespace quillmere;

namespace {

// Takes 64-bit values so that negative numbers and unsigned patterns can stand in one list. Each
// is cut to 32 bits and written lowest byte first: 3 becomes 3, 0, 0, 0 and -1 becomes four bytes
// of 0xFF.
std::vector<std::uint8_t> Words(std::initializer_list<std::int64_t> words) {
    std::vector<std::uint8_t> out;
    for (const std::int64_t word : words)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(word) >> (8 * i)));
    return out;
}

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LibraryFormat, BuildWritesZeroWordsCountLengthsThenEntries) {
    const std::vector<std::uint8_t> a{0xFF, 0xD8, 1}, b{}, c{0xFF, 0xD8, 2, 3, 4};
    const auto bytes = BuildLibrary({a, b, c});
    // The empty entry leaves a length of 0 in the table and no bytes after it, so the data of the
    // first and third entries touch.
    const std::vector<std::uint8_t> expected =
        Concat(Words({0, 0, 3, 3, 0, 5}), {0xFF, 0xD8, 1, 0xFF, 0xD8, 2, 3, 4});
    EXPECT_EQ(bytes, expected);
}

TEST(LibraryFormat, EmptyLibraryIsTwelveBytes) {
    EXPECT_EQ(BuildLibrary({}), Words({0, 0, 0}));
}

TEST(LibraryFormat, ParseFindsEveryEntryAndIgnoresLeadingWordsAndTrailingBytes) {
    // Three words and two lengths take 20 bytes, so the entries start at 20 and 22 and the data
    // ends at 25. The last two bytes lie beyond that and are no error.
    const auto file = Concat(Words({0x12345678, -1, 2, 2, 3}), {9, 8, 7, 6, 5, 0xAA, 0xBB});
    const auto parse = ParseLibrary(file);
    ASSERT_TRUE(std::holds_alternative<LibraryLayout>(parse));
    const auto& layout = std::get<LibraryLayout>(parse);
    EXPECT_EQ(layout.firstWord, 0x12345678u);
    EXPECT_EQ(layout.secondWord, 0xFFFFFFFFu);
    ASSERT_EQ(layout.entries.size(), 2u);
    EXPECT_EQ(layout.entries[0].offset, 20u);
    EXPECT_EQ(layout.entries[0].length, 2u);
    EXPECT_EQ(layout.entries[1].offset, 22u);
    EXPECT_EQ(layout.entries[1].length, 3u);
    EXPECT_EQ(layout.end, 25u);
}

TEST(LibraryFormat, BuildThenParseRoundTripsAThousandEntries) {
    std::vector<std::vector<std::uint8_t>> entries;
    entries.reserve(kMaxLibraryImages);
    // Lengths run through 0 to 6, so empty entries occur throughout, and the fill value varies to
    // show up an entry read from the wrong offset.
    for (int i = 0; i < kMaxLibraryImages; ++i)
        entries.push_back(std::vector<std::uint8_t>(static_cast<std::size_t>(i % 7),
                                                    static_cast<std::uint8_t>(i)));
    // The spans point into entries, which must stay unchanged until the library is built.
    const std::vector<std::span<const std::uint8_t>> spans(entries.begin(), entries.end());
    const auto file = BuildLibrary(spans);
    const auto parse = ParseLibrary(file);
    ASSERT_TRUE(std::holds_alternative<LibraryLayout>(parse));
    const auto& layout = std::get<LibraryLayout>(parse);
    // Has to stop the test on a mismatch, as the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(layout.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = layout.entries[i];
        ASSERT_EQ(std::vector<std::uint8_t>(file.begin() + static_cast<long>(e.offset),
                                            file.begin() + static_cast<long>(e.offset + e.length)),
                  entries[i])
            << "entry " << i;
    }
    EXPECT_EQ(layout.end, file.size());
}

struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> file;
    LibraryProblem::Kind kind;
    // -1 when the problem lies in the header or the length table and not in one entry.
    std::int32_t entry;
    const char* describes; // a part of Describe()
};

TEST(LibraryFormat, BrokenFilesSayWhereTheyBreak) {
    // In the row whose second entry is too long, the header takes 20 bytes and entry 0 one more,
    // so entry 1 starts at 21 with 2 of the file's 23 bytes left. The huge length would pass the
    // 32-bit signed range when added to its offset of 16, so the bounds check must not wrap.
    // Entries count from 0 but the Image numbers from 1.
    const std::vector<BrokenCase> cases = {
        {"empty file", {}, LibraryProblem::Kind::EndsInHeader, -1, "ends after 0 bytes"},
        {"ends in count",
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
         LibraryProblem::Kind::EndsInHeader,
         -1,
         "before the image count"},
        {"count 1001", Words({0, 0, 1001}), LibraryProblem::Kind::CountOutOfRange, -1,
         "image count 1001 is outside 0 to 1000"},
        {"count -1", Words({0, 0, -1}), LibraryProblem::Kind::CountOutOfRange, -1,
         "image count -1"},
        {"ends in length table", Words({0, 0, 3, 1, 1}), LibraryProblem::Kind::EndsInLengthTable,
         -1, "inside the length table of 3 entries (needs 24 bytes)"},
        {"negative length", Concat(Words({0, 0, 2, 1, -5}), {1}),
         LibraryProblem::Kind::NegativeLength, 1, "entry 1 (Image #2) has the negative length -5"},
        {"second entry too long", Concat(Words({0, 0, 2, 1, 4}), {1, 2, 3}),
         LibraryProblem::Kind::EndsInEntry, 1,
         "entry 1 (Image #2) needs 4 bytes at byte 21, but only 2 bytes are left"},
        {"huge length", Concat(Words({0, 0, 1, 0x7FFFFFFF}), {1}),
         LibraryProblem::Kind::EndsInEntry, 0, "needs 2147483647 bytes at byte 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parse = ParseLibrary(c.file);
        ASSERT_TRUE(std::holds_alternative<LibraryProblem>(parse));
        const auto& problem = std::get<LibraryProblem>(parse);
        EXPECT_EQ(problem.kind, c.kind);
        EXPECT_EQ(problem.entry, c.entry);
        // Looks for a fragment, so the rest of the sentence may be reworded without breaking the
        // test.
        EXPECT_NE(problem.Describe().find(c.describes), std::string::npos) << problem.Describe();
    }
}

TEST(LibraryFormat, CountOfZeroAndOfOneThousandAreValid) {
    EXPECT_TRUE(std::holds_alternative<LibraryLayout>(ParseLibrary(Words({0, 0, 0}))));
    std::vector<std::uint8_t> full = Words({0, 0, 1000});
    // Fills the length table with zeros, making a thousand empty entries in 4012 bytes; the table
    // ends exactly where the file does.
    full.resize(12 + 4 * 1000, 0);
    const auto parse = ParseLibrary(full);
    ASSERT_TRUE(std::holds_alternative<LibraryLayout>(parse));
    EXPECT_EQ(std::get<LibraryLayout>(parse).entries.size(), 1000u);
}

} // namespace
