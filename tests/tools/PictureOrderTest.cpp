// The pure parts of building a library from folders: name order, kinds from first bytes, which
// pictures are taken from too many, and the progress bar's text.
#include "library/FileKind.h"
#include "library/NaturalOrder.h"
#include "library/PictureChoice.h"
#include "tools/BuildReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace quillmere;

namespace {

// Digit runs compare by value and letters without regard to case, so img_2 comes before IMG_9 and
// both before IMG_10. IMG_02 and img_2 have equal value but still need a fixed order, because
// std::sort does not keep the input order of ties.
TEST(NaturalOrder, SortsNamesTheWayPeopleExpect) {
    std::vector<std::string> names = {
        "IMG_10.jpg",  "img_2.jpg",  "IMG_1.jpg", "IMG_02.jpg", "b.jpg", "A.jpg",
        "IMG_100.jpg", "IMG_9a.jpg", "IMG_9.jpg", "10",         "9"};
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return NaturalLess(a, b); });
    const std::vector<std::string> expected = {
        "9",         "10",        "A.jpg",      "b.jpg",      "IMG_1.jpg",  "IMG_02.jpg",
        "img_2.jpg", "IMG_9.jpg", "IMG_9a.jpg", "IMG_10.jpg", "IMG_100.jpg"};
    EXPECT_EQ(names, expected);
}

// std::sort needs a consistent order. No name may be less than itself, and of two different names
// exactly one must be less, even where they differ only in case or leading zeros, as a1, A1 and
// a01 do.
TEST(NaturalOrder, IsAStrictTotalOrder) {
    const std::vector<std::string> names = {"a1", "A1", "a01", "a001", "a1b", "a", ""};
    for (const auto& a : names) {
        EXPECT_FALSE(NaturalLess(a, a)) << a;
        for (const auto& b : names) {
            if (a != b) {
                EXPECT_NE(NaturalLess(a, b), NaturalLess(b, a)) << a << " " << b;
            }
        }
    }
    // A digit run far longer than any integer still compares by value.
    EXPECT_TRUE(NaturalLess("x99999999999999999999999", "x100000000000000000000000"));
}

// Takes a view so that zero bytes survive. The binary cases below pass their length, as a plain
// literal would end at its first zero: the RIFF ones after 5 bytes instead of 16.
std::vector<std::uint8_t> TextBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(FileKind, ToldFromTheFirstBytes) {
    // The container formats need more than their opening bytes: RIFF counts only with WEBP at byte
    // 8, and ftyp only with a picture brand there. The literals are split after \x18 because the f
    // of ftyp is a hex digit and would be read into the escape.
    const struct {
        std::vector<std::uint8_t> first;
        FileKind kind;
    } cases[] = {
        {{0xFF, 0xD8, 0xFF, 0xE0}, FileKind::Jpeg},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}, FileKind::Png},
        {TextBytes("GIF89a...."), FileKind::Gif},
        {TextBytes("GIF87a...."), FileKind::Gif},
        {TextBytes("BM............"), FileKind::Bmp},
        {TextBytes("BM"), FileKind::Unknown}, // too short to be a bitmap
        {{'I', 'I', 42, 0, 8, 0}, FileKind::Tiff},
        {{'M', 'M', 0, 42, 0, 0}, FileKind::Tiff},
        {TextBytes({"RIFF\x10\0\0\0WEBPVP8 ", 16}), FileKind::WebP},
        {TextBytes({"RIFF\x10\0\0\0WAVEfmt ", 16}), FileKind::Unknown},
        {TextBytes({"\0\0\0\x18"
                    "ftypheic",
                    12}),
         FileKind::Heif},
        {TextBytes({"\0\0\0\x18"
                    "ftypmif1",
                    12}),
         FileKind::Heif},
        {TextBytes({"\0\0\0\x18"
                    "ftypisom",
                    12}),
         FileKind::Unknown}, // an MP4 video
        {TextBytes("not a picture\n"), FileKind::Unknown},
        {{0xFF, 0xD8}, FileKind::Unknown},
        {{}, FileKind::Empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileKindOf(c.first), c.kind) << std::string(c.first.begin(), c.first.end());
}

TEST(PictureChoice, TakesAllWhenTheyFit) {
    // The result holds positions in ascending order, so even Newest gives 0, 1, 2 here although
    // the last picture is the newest.
    for (const ChoiceRule rule : {ChoiceRule::Spread, ChoiceRule::First, ChoiceRule::Newest})
        EXPECT_EQ(ChoosePictures(3, 5, rule, {5, 6, 7}), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(PictureChoice, EachRuleTakesExactlyTheLimit) {
    // Spread's results match i * 7 / limit rounded down: for 3 that is 0, 2.33 and 4.67, so 0, 2,
    // 4. Newest picks by time but lists by position: the two 90s at 2 and 3, then the 70 at 5.
    const std::vector<std::int64_t> modified = {50, 10, 90, 90, 20, 70, 30};
    const struct {
        ChoiceRule rule;
        std::size_t limit;
        std::vector<std::size_t> expected;
    } cases[] = {
        {ChoiceRule::Spread, 3, {0, 2, 4}},
        {ChoiceRule::Spread, 6, {0, 1, 2, 3, 4, 5}},
        {ChoiceRule::Spread, 1, {0}},
        {ChoiceRule::First, 3, {0, 1, 2}},
        {ChoiceRule::Newest, 3, {2, 3, 5}},
        {ChoiceRule::Newest, 1, {2}}, // a tie goes to the earlier
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePictures(modified.size(), c.limit, c.rule, modified), c.expected)
            << DescribeChoiceRule(c.rule) << " " << c.limit;
}

TEST(PictureChoice, SpreadCoversTheWholeOrderEvenly) {
    // Spread needs no times, so the list may be empty. The step is 2.999, which rounds down to
    // gaps of 2 or 3 and puts the last choice at 2996.
    const auto chosen = ChoosePictures(2999, 1000, ChoiceRule::Spread, {});
    // This must stop the test on a wrong size, as front and back need a non-empty result.
    ASSERT_EQ(chosen.size(), 1000u);
    EXPECT_EQ(chosen.front(), 0u);
    EXPECT_GE(chosen.back(), 2995u);
    for (std::size_t i = 1; i < chosen.size(); ++i) {
        const std::size_t gap = chosen[i] - chosen[i - 1];
        EXPECT_TRUE(gap == 2 || gap == 3) << i << ": " << gap;
    }
}

TEST(PictureChoice, RulesByName) {
    EXPECT_EQ(ParseChoiceRule("spread"), ChoiceRule::Spread);
    EXPECT_EQ(ParseChoiceRule("first"), ChoiceRule::First);
    EXPECT_EQ(ParseChoiceRule("newest"), ChoiceRule::Newest);
    // Names match in lower case only, and an unknown or empty one gives no rule instead of a
    // default.
    EXPECT_FALSE(ParseChoiceRule("Newest").has_value());
    EXPECT_FALSE(ParseChoiceRule("").has_value());
}

TEST(BuildReport, ProgressBarShowsCountAndTimeLeft) {
    using std::chrono::milliseconds;
    // The bar has 30 cells and rounds down: 10 of 40 is 7.5, so 7 are filled. Time left follows
    // the pace so far, plus a second: 5 s for 10 pictures means 15 s for the other 30, shown as
    // 0:16. With nothing done there is no pace to go by, and with everything done no time is left,
    // so both show the count alone.
    const struct {
        std::size_t done, total;
        milliseconds elapsed;
        const char* expected;
    } cases[] = {
        {0, 40, milliseconds(0), "[..............................] 0/40"},
        {10, 40, milliseconds(5000), "[#######.......................] 10/40, 0:16 left"},
        {20, 40, milliseconds(90'000), "[###############...............] 20/40, 1:31 left"},
        {40, 40, milliseconds(9000), "[##############################] 40/40"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressBarText(c.done, c.total, c.elapsed), c.expected);
}

} // namespace
