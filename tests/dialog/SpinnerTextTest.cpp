/*
 * Pins down three conversions for a numeric field: a number to grouped text, typed text back to a
 * number, and a stored 32-bit interval to a position within the range.
 */
#include "dialog/SpinnerText.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

TEST(SpinnerText, FormatsWithThousandsSeparators) {
    EXPECT_EQ(FormatSpinnerText(1, ","), "1");
    EXPECT_EQ(FormatSpinnerText(999, ","), "999");
    EXPECT_EQ(FormatSpinnerText(1000, ","), "1,000");
    EXPECT_EQ(FormatSpinnerText(12345678, "."), "12.345.678");
    EXPECT_EQ(FormatSpinnerText(-1000, ","), "-1,000");
    // The no-break space takes two bytes in UTF-8, so a separator cannot be handled as a single
    // char.
    EXPECT_EQ(FormatSpinnerText(1000, "\u00a0"), "1\u00a0000");
}

// Numbers outside 1 to 1000 give no value instead of being clamped. Separators are optional but
// need digits on both sides: "1,000" and "1000" parse, "5," and "1,,000" do not.
TEST(SpinnerText, ParsesWholeNumbersWithinRange) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"25", 25},
        {" 25 ", 25},
        {"1,000", 1000},
        {"1000", 1000},
        {"1", 1},
        {"+7", 7},
        {"0", std::nullopt},
        {"1001", std::nullopt},
        {"1,001", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"2a", std::nullopt},
        {"2.5", std::nullopt},
        {",5", std::nullopt},
        {"5,", std::nullopt},
        {"1,,000", std::nullopt},
        {"-5", std::nullopt},
        {"99999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSpinnerText(c.text, ",", 1, 1000), c.expected) << '"' << c.text << '"';
}

// The low 16 bits are read as signed before the clamp, so 65561 gives 25, while 70000 leaves 4464
// and ends at 1000.
TEST(SpinnerText, StoredIntervalsBecomeTheLowWordWithinRange) {
    struct Case {
        std::int32_t stored;
        int expected;
    };
    const Case cases[] = {
        {10, 10},         {1, 1},       {1000, 1000}, {0, 1},
        {-5, 1},          {1001, 1000}, {65537, 1}, // low word 1
        {70000, 1000},                              // low word 4464
        {32768, 1},                                 // low word -32768
        {65536 + 25, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpinnerPositionFor(c.stored, 1, 1000), c.expected) << c.stored;
}

} // namespace
