/*
 * Checks the byte format of the settings file in both directions. Put and SettingsFile build files
 * without the encoder: two header words, nine values, the flag count, one byte per flag and three
 * stamps. EncodeSettingsFile and ApplySettingsFile are therefore held against a layout spelled out
 * here as well as against each other. Reading overlays a record that already has values, so the
 * tests start from Defaults and look at what changes, what turns to zero and what stays.
 */
#include "data/SettingsRecord.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the value low byte first in two's complement, so -2 becomes FE FF FF FF.
void Put(Bytes& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// A settings file with the given header, the nine values 101..109, `flags`, and stamps 7, 8, 9.
Bytes SettingsFile(std::int32_t word1, std::int32_t word2, std::int32_t flagCount,
                   const Bytes& flags) {
    // The tests below rely on these offsets: values from 8, the count at 44, flags from 48, stamps
    // right after the last flag. The count is written as given and need not match the number of
    // flag bytes, which is how inconsistent files are made.
    Bytes out;
    Put(out, word1);
    Put(out, word2);
    for (std::int32_t v = 101; v <= 109; ++v)
        Put(out, v);
    Put(out, flagCount);
    out.insert(out.end(), flags.begin(), flags.end());
    Put(out, 7);
    Put(out, 8);
    Put(out, 9);
    return out;
}

SettingsRecord Defaults() {
    SettingsRecord r;
    ResetSettings(r, 46000);
    return r;
}

// Day 0 is 30 December 1899, so 31 December is day 1 and 1 January 1900 is day 2.
TEST(DayNumber, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(DayNumber(1899, 12, 30), 0);
    EXPECT_EQ(DayNumber(1900, 1, 1), 2);
    EXPECT_EQ(DayNumber(2000, 1, 1), 36526);
    EXPECT_EQ(DayNumber(2002, 2, 3), 37290);
    EXPECT_EQ(DayNumber(2026, 12, 14), 46370);
}

TEST(ResetSettings, GivesTheFirstRunDefaults) {
    const SettingsRecord r = Defaults();
    EXPECT_EQ(r.intervalSeconds, 10);
    EXPECT_EQ(r.randomOrder, 1);
    EXPECT_EQ(r.showClock, 1);
    EXPECT_EQ(r.clockFormat, 0);
    EXPECT_EQ(r.clockPosition, 0);
    EXPECT_EQ(r.exitOnKey, 1);
    EXPECT_EQ(r.exitOnLeftClick, 1);
    EXPECT_EQ(r.exitOnRightClick, 1);
    EXPECT_EQ(r.exitOnMouseMove, 1);
    for (std::uint8_t flag : r.imageEnabled)
        ASSERT_EQ(flag, 1);
    EXPECT_EQ(r.dayStampA, 46000);
    EXPECT_EQ(r.stampCount, 0);
    EXPECT_EQ(r.dayStampB, 46000);
}

TEST(EncodeSettingsFile, WritesTheLayoutByteForByte) {
    SettingsRecord r = Defaults();
    r.intervalSeconds = 1000;
    r.clockFormat = 35;
    r.exitOnMouseMove = 0;
    r.imageEnabled[1] = 0;
    // A flag other than 0 or 1 must reach the file as it is; the encoder copies the byte and does
    // not reduce it to on or off.
    r.imageEnabled[2] = 7;
    r.dayStampA = -2;
    const Bytes file = EncodeSettingsFile(r, 3);

    Bytes expected;
    Put(expected, 1);
    Put(expected, 0);
    for (std::int32_t v : {1000, 1, 1, 35, 0, 1, 1, 1, 0})
        Put(expected, v);
    Put(expected, 3);
    expected.insert(expected.end(), {1, 0, 7});
    Put(expected, -2);
    Put(expected, 0);
    Put(expected, 46000);
    EXPECT_EQ(file, expected);
}

TEST(EncodeSettingsFile, IsSixtyBytesPlusOneFlagPerImage) {
    const SettingsRecord r = Defaults();
    for (std::int32_t n : {0, 1, 5, 1000})
        EXPECT_EQ(EncodeSettingsFile(r, n).size(), 60u + static_cast<std::size_t>(n)) << n;
    // Nothing beyond the flag block is ever written.
    EXPECT_EQ(EncodeSettingsFile(r, -4).size(), 60u);
    // The count is clamped at both ends: -4 writes no flags, and 99999 writes the whole block of
    // ImageFlagCapacity flags.
    EXPECT_EQ(EncodeSettingsFile(r, 99999).size(), 60u + ImageFlagCapacity);
}

TEST(ApplySettingsFile, RoundTripsWhatWasWritten) {
    SettingsRecord written = Defaults();
    written.intervalSeconds = 42;
    written.randomOrder = 0;
    written.clockPosition = 5;
    written.imageEnabled[3] = 0;
    written.stampCount = 12;
    SettingsRecord read;
    // Reset with day 1 instead of 46000, so that the day stamps can match only if they were read
    // from the file.
    ResetSettings(read, 1);
    ASSERT_TRUE(ApplySettingsFile(read, EncodeSettingsFile(written, ImageFlagCapacity)));
    EXPECT_EQ(read, written);
}

TEST(ApplySettingsFile, ForeignHeaderChangesNothing) {
    for (auto [w1, w2] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{0, 0}}) {
        SettingsRecord r = Defaults();
        EXPECT_FALSE(ApplySettingsFile(r, SettingsFile(w1, w2, 2, {0, 0})));
        EXPECT_EQ(r, Defaults());
    }
    SettingsRecord r = Defaults();
    EXPECT_FALSE(ApplySettingsFile(r, Bytes{}));
    EXPECT_EQ(r, Defaults());
}

TEST(ApplySettingsFile, FourByteFileZeroesValuesAndKeepsFlags) {
    SettingsRecord r = Defaults();
    // These bytes are just the first header word. The second lies past the end, reads as 0 and so
    // matches, which is why the file is accepted; the values and the flag count then read as 0
    // too.
    ASSERT_TRUE(ApplySettingsFile(r, Bytes{1, 0, 0, 0}));
    EXPECT_EQ(r.intervalSeconds, 0);
    EXPECT_EQ(r.exitOnMouseMove, 0);
    EXPECT_EQ(r.imageEnabled, Defaults().imageEnabled);
    EXPECT_EQ(r.dayStampA, 0);
    EXPECT_EQ(r.stampCount, 0);
    EXPECT_EQ(r.dayStampB, 0);
}

TEST(ApplySettingsFile, ValueCutByTheEndKeepsItsLowBytes) {
    Bytes file = SettingsFile(1, 0, 0, {});
    file.resize(8 + 2); // two bytes of intervalSeconds (101 = 0x65, 0x00)
    file[9] = 0x01;
    SettingsRecord r = Defaults();
    ASSERT_TRUE(ApplySettingsFile(r, file));
    // The bytes 0x65 and 0x01 give 0x0165, or 357, with the two missing high bytes taken as zero.
    EXPECT_EQ(r.intervalSeconds, 0x0165);
    EXPECT_EQ(r.randomOrder, 0);
}

TEST(ApplySettingsFile, FlagsBeyondTheCountOrTheEndKeepTheirValues) {
    SettingsRecord r = Defaults();
    ASSERT_TRUE(ApplySettingsFile(r, SettingsFile(1, 0, 2, {0, 7})));
    EXPECT_EQ(r.imageEnabled[0], 0);
    EXPECT_EQ(r.imageEnabled[1], 7);
    EXPECT_EQ(r.imageEnabled[2], 1);
    EXPECT_EQ(r.dayStampA, 7);
    EXPECT_EQ(r.stampCount, 8);
    EXPECT_EQ(r.dayStampB, 9);

    // The file ends inside the flag block: the flags that are there are read, the rest keep theirs.
    Bytes cut = SettingsFile(1, 0, 5, {0, 0, 0, 0, 0});
    cut.resize(48 + 3);
    SettingsRecord s = Defaults();
    ASSERT_TRUE(ApplySettingsFile(s, cut));
    EXPECT_EQ(s.imageEnabled[2], 0);
    EXPECT_EQ(s.imageEnabled[3], 1);
    EXPECT_EQ(s.dayStampA, 0);
}

TEST(ApplySettingsFile, OversizedFlagCountFillsTheBlockAndSkipsTheRest) {
    const std::int32_t count = ImageFlagCapacity + 3;
    Bytes flags(static_cast<std::size_t>(count), 0);
    flags[ImageFlagCapacity - 1] = 5;
    SettingsRecord r = Defaults();
    ASSERT_TRUE(ApplySettingsFile(r, SettingsFile(1, 0, count, flags)));
    EXPECT_EQ(r.imageEnabled[0], 0);
    EXPECT_EQ(r.imageEnabled[ImageFlagCapacity - 1], 5);
    EXPECT_EQ(r.dayStampA, 7); // the stamps still come from where the count puts them
    EXPECT_EQ(r.dayStampB, 9);

    // A count far beyond the file reads every byte that follows as flags, and never more.
    SettingsRecord s = Defaults();
    // Two flags and twelve stamp bytes follow the count, so flags 0 to 13 are overwritten: 0, 0,
    // 7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0. Flag 14 keeps its default, and the stamps, now past the
    // end, read as 0.
    ASSERT_TRUE(ApplySettingsFile(s, SettingsFile(1, 0, 0x7fffffff, {0, 0})));
    EXPECT_EQ(s.imageEnabled[1], 0);
    EXPECT_EQ(s.imageEnabled[2], 7); // the stamp bytes, read as flags
    EXPECT_EQ(s.imageEnabled[13], 0);
    EXPECT_EQ(s.imageEnabled[14], 1);
    EXPECT_EQ(s.dayStampA, 0);
}

TEST(ApplySettingsFile, NegativeFlagCountReadsNoFlags) {
    SettingsRecord r = Defaults();
    ASSERT_TRUE(ApplySettingsFile(r, SettingsFile(1, 0, -1, {})));
    EXPECT_EQ(r.imageEnabled, Defaults().imageEnabled);
    EXPECT_EQ(r.dayStampA, 7);
    EXPECT_EQ(r.stampCount, 8);
}

Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// The count must already be limited to the flags a record can hold, since callers pass it back to
// the encoder. The file cut to 40 bytes ends before the count at offset 44, which therefore reads
// as 0.
TEST(SettingsFileFlagCount, IsTheCountApplySettingsFileReads) {
    struct Case {
        const char* name;
        Bytes file;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"three flags", SettingsFile(1, 0, 3, {1, 0, 1}), 3},
        {"no flags", SettingsFile(1, 0, 0, {}), 0},
        {"negative count", SettingsFile(1, 0, -1, {}), 0},
        {"beyond the capacity", SettingsFile(1, 0, ImageFlagCapacity + 3, {}), ImageFlagCapacity},
        {"foreign header", SettingsFile(2, 0, 3, {1, 0, 1}), 0},
        {"cut before the count", Cut(SettingsFile(1, 0, 3, {}), 40), 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsFileFlagCount(c.file), c.expected) << c.name;
    }
    // Writing back that many flags keeps every flag the file held.
    SettingsRecord r = Defaults();
    const Bytes file = SettingsFile(1, 0, 3, {1, 0, 1});
    ASSERT_TRUE(ApplySettingsFile(r, file));
    EXPECT_EQ(EncodeSettingsFile(r, SettingsFileFlagCount(file)), file);
}

TEST(ApplySettingsFile, StampsSurviveALaterSave) {
    SettingsRecord firstDay = Defaults();
    const Bytes file = EncodeSettingsFile(firstDay, 4);
    SettingsRecord laterRun;
    // The later day must lose to the stamps in the file: after loading, the record holds 46000
    // again and encodes to the same bytes.
    ResetSettings(laterRun, 46100);
    ASSERT_TRUE(ApplySettingsFile(laterRun, file));
    EXPECT_EQ(EncodeSettingsFile(laterRun, 4), file);
}

} // namespace
