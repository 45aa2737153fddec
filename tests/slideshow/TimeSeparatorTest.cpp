// The clock's time separator follows the regional time format of the environment this test runs
// in (ctest sets LC_TIME; EXPECTED_SEPARATOR names the separator that region uses).
#include "slideshow/ClockText.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

using namespace quillmere;

namespace {

TEST(TimeSeparator, FollowsTheRegionalTimeFormat) {
    const char* expected = std::getenv("EXPECTED_SEPARATOR");
    ASSERT_NE(expected, nullptr) << "run through ctest, which sets the region";
    int argc = 1;
    char name[] = "time_separator_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    RefreshTimeSeparator();

    // Row 2 is "H:NN:SS"; the separator stands where the colons are, and the date keeps its dots.
    const std::string sep(1, expected[0]);
    const std::regex time("[0-9]{1,2}\\" + sep + "[0-9]{2}\\" + sep + "[0-9]{2}");
    EXPECT_TRUE(std::regex_match(ClockText(2), time)) << ClockText(2);
    const std::regex dated("[0-9]{1,2}\\" + sep + "[0-9]{2}\\" + sep +
                           "[0-9]{2}   [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}");
    EXPECT_TRUE(std::regex_match(ClockText(30), dated)) << ClockText(30);
}

} // namespace
