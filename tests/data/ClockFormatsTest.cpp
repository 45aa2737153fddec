/*
 * Pins the clock's text output row by row. One table gives the expected text of each format at a
 * single instant; a second takes chosen rows through midnight, noon, other separators and row
 * numbers outside the table. A last table covers how the time separator is picked out of a pattern
 * for hours and minutes.
 */
#include "data/ClockFormats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillmere;

namespace {

// Chosen so that mistakes show: day and month differ, the hour is past noon, and minute and second
// need a leading zero.
constexpr ClockInstant Reference{2002, 2, 3, 15, 5, 9};

// The position is the row number. Even rows use 24 hours and odd rows 12; rows 4 to 11 and 20 to
// 27 put the date first, and from row 20 on seconds are shown. Rows 13 and 29 have two spaces
// between time and date where the other combined rows have three.
const std::vector<const char*> ReferenceTexts = {
    "15:05",
    "3:05pm",
    "15:05:09",
    "3:05:09pm",
    "03.02.02   15:05",
    "03.02.02   3:05pm",
    "03.02.2002   15:05",
    "03.02.2002   3:05pm",
    "02.03.02   15:05",
    "02.03.02   3:05pm",
    "02.03.2002   15:05",
    "02.03.2002   3:05pm",
    "15:05   03.02.02",
    "3:05pm  03.02.02",
    "15:05   03.02.2002",
    "3:05pm   03.02.2002",
    "15:05   02.03.02",
    "3:05pm   02.03.02",
    "15:05   02.03.2002",
    "3:05pm   02.03.2002",
    "03.02.02   15:05:09",
    "03.02.02   3:05:09pm",
    "03.02.2002   15:05:09",
    "03.02.2002   3:05:09pm",
    "02.03.02   15:05:09",
    "02.03.02   3:05:09pm",
    "02.03.2002   15:05:09",
    "02.03.2002   3:05:09pm",
    "15:05:09   03.02.02",
    "3:05:09pm  03.02.02",
    "15:05:09   03.02.2002",
    "3:05:09pm   03.02.2002",
    "15:05:09   02.03.02",
    "3:05:09pm   02.03.02",
    "15:05:09   02.03.2002",
    "3:05:09pm   02.03.2002",
};

// No start-up step runs first: the table must be whole before any code runs.
TEST(ClockFormats, AllRowsAtTheReferenceInstant) {
    // Both counts are asserted before the loop, which indexes the two tables with the same number.
    ASSERT_EQ(ClockFormatCount(), 36);
    ASSERT_EQ(ReferenceTexts.size(), 36u);
    for (int i = 0; i < ClockFormatCount(); ++i) {
        // The text is checked by row number and again from the pattern itself, so the two ways
        // must agree.
        EXPECT_EQ(ClockTextAt(i, Reference, ':'), ReferenceTexts[static_cast<std::size_t>(i)])
            << "row " << i;
        EXPECT_EQ(RenderClockFormat(ClockFormats[static_cast<std::size_t>(i)], Reference, ':'),
                  ReferenceTexts[static_cast<std::size_t>(i)])
            << "row " << i;
    }
    // The raw pattern fixes the narrower gap of row 13 at its source.
    EXPECT_EQ(ClockFormats[13], "H:NNam/pm  DD.MM.YY");
    EXPECT_EQ(ClockFormats[35], "H:NN:SSam/pm   MM.DD.YYYY");
}

// One case: an instant, a row number, the time separator to use and the text expected.
struct EdgeCase {
    ClockInstant instant;
    int row;
    char separator;
    const char* text;
};

class ClockEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(ClockEdges, RenderAsExpected) {
    const EdgeCase& c = GetParam();
    EXPECT_EQ(ClockTextAt(c.row, c.instant, c.separator), c.text) << "row " << c.row;
}

// Hour 0 is "0" on the 24-hour clock but "12" with am, hour 12 is "12" with pm, and 13 becomes
// "1". The year 2000 is written "00". The separator replaces only the time's colons; the dots of
// the date stay as they are. The last row number is the largest int, so a range check must not
// overflow on it.
INSTANTIATE_TEST_SUITE_P(
    HoursDatesAndSeparators, ClockEdges,
    testing::Values(EdgeCase{{2002, 2, 3, 0, 30, 0}, 0, ':', "0:30"},
                    EdgeCase{{2002, 2, 3, 0, 30, 0}, 1, ':', "12:30am"},
                    EdgeCase{{2002, 2, 3, 12, 0, 0}, 0, ':', "12:00"},
                    EdgeCase{{2002, 2, 3, 12, 0, 0}, 1, ':', "12:00pm"},
                    EdgeCase{{2002, 2, 3, 13, 0, 0}, 1, ':', "1:00pm"},
                    EdgeCase{{2002, 2, 3, 9, 7, 5}, 2, ':', "9:07:05"},
                    EdgeCase{{2002, 2, 3, 9, 7, 5}, 3, ':', "9:07:05am"},
                    EdgeCase{{2005, 12, 31, 0, 0, 7}, 29, ':', "12:00:07am  31.12.05"},
                    EdgeCase{{2005, 12, 31, 0, 0, 7}, 35, ':', "12:00:07am   12.31.2005"},
                    EdgeCase{{2000, 6, 1, 23, 59, 59}, 4, ':', "01.06.00   23:59"},
                    EdgeCase{{2002, 2, 3, 15, 5, 9}, 2, '.', "15.05.09"},
                    EdgeCase{{2002, 2, 3, 15, 5, 9}, 30, '.', "15.05.09   03.02.2002"},
                    // Outside the table the clock still shows the plain time.
                    EdgeCase{{2002, 2, 3, 15, 5, 9}, 36, ':', "15:05"},
                    EdgeCase{{2002, 2, 3, 15, 5, 9}, -1, ':', "15:05"},
                    EdgeCase{{2002, 2, 3, 15, 5, 9}, 2147483647, ':', "15:05"}));

// A time pattern and the separator expected from it.
struct SeparatorCase {
    const char* pattern;
    char separator;
};

class TimeSeparatorTable : public testing::TestWithParam<SeparatorCase> {};

TEST_P(TimeSeparatorTable, IsTheOneCharacterBetweenHourAndMinute) {
    EXPECT_EQ(TimeSeparatorFromPattern(GetParam().pattern), GetParam().separator)
        << GetParam().pattern;
}

// Quotes around the separator are dropped, so "H'.'mm" gives a dot. A colon is the fallback when
// nothing, or more than one character, stands between hour and minute, and when the pattern has no
// minute or is empty.
INSTANTIATE_TEST_SUITE_P(Patterns, TimeSeparatorTable,
                         testing::Values(SeparatorCase{"HH:mm", ':'}, SeparatorCase{"h:mm AP", ':'},
                                         SeparatorCase{"HH.mm", '.'}, SeparatorCase{"H'.'mm", '.'},
                                         SeparatorCase{"HH 'h' mm", ':'},
                                         SeparatorCase{"HHmm", ':'}, SeparatorCase{"", ':'},
                                         SeparatorCase{"AP h-mm", '-'}, SeparatorCase{"HH", ':'}));

} // namespace
