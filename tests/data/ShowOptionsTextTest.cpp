// The show options as text: what every show reads from its file of its own.
#include "data/ShowOptionsText.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// The arguments follow the member order of ShowOptions, which the braces fill by position.
ShowOptions With(bool everyScreen, int fadeMs, bool fitLarger, bool clockDrift, bool lock) {
    return ShowOptions{everyScreen, fadeMs, fitLarger, clockDrift, lock};
}

struct OptionsCase {
    const char* text;
    ShowOptions options;
};

class ShowOptionsTable : public testing::TestWithParam<OptionsCase> {};

TEST_P(ShowOptionsTable, ReadsWhatItKnowsAndDefaultsTheRest) {
    EXPECT_EQ(ParseShowOptions(GetParam().text), GetParam().options) << GetParam().text;
}

// The accepted fade runs from 0 to 3000: 3000 is read, while 3001 and -1 leave the default of 0. A
// switch goes on for the word true, not for yes or 1. Spaces around the equals sign and a carriage
// return at the end of the line do not count.
INSTANTIATE_TEST_SUITE_P(
    Files, ShowOptionsTable,
    testing::Values(
        OptionsCase{"", ShowOptions{}},
        OptionsCase{
            "every-screen=true\nfade-ms=800\nfit-larger=true\nclock-drift=true\nlock=true\n",
            With(true, 800, true, true, true)},
        OptionsCase{"# c\n\n  fade-ms = 3000 \r\nlock=true", With(false, 3000, false, false, true)},
        OptionsCase{"fade-ms=0\n", ShowOptions{}},
        // Out of range, malformed or unknown: the default stays, the rest is read.
        OptionsCase{"fade-ms=3001\nfit-larger=true\n", With(false, 0, true, false, false)},
        OptionsCase{"fade-ms=-1\n", ShowOptions{}}, OptionsCase{"fade-ms=500ms\n", ShowOptions{}},
        OptionsCase{"fade-ms=99999999999999999\n", ShowOptions{}},
        OptionsCase{"every-screen=yes\nlock=1\n", ShowOptions{}},
        OptionsCase{"#lock=true\n", ShowOptions{}},
        OptionsCase{"colour=red\nclock-drift=true\n", With(false, 0, false, true, false)},
        // Half-written: the cut line keeps its default.
        OptionsCase{"every-screen=true\nfade-ms=12", With(true, 12, false, false, false)},
        OptionsCase{"every-screen=true\nfit-lar", With(true, 0, false, false, false)},
        OptionsCase{"=true\nlock\n\0lock=true", ShowOptions{}}));

TEST(ShowOptions, WhatIsWrittenReadsBack) {
    // The fades 0, 1 and 3000 take in both ends of the accepted range.
    for (const ShowOptions options :
         {ShowOptions{}, With(true, 1, false, true, false), With(false, 3000, true, false, true)})
        EXPECT_EQ(ParseShowOptions(FormatShowOptions(options)), options);
}

TEST(ShowOptions, BinaryBytesNeverSwitchAnythingOn) {
    std::string noise;
    // 131 is odd, so every 256 steps pass through all 256 byte values once, beginning 7, 138, 13.
    // The 4096 bytes therefore hold each value 16 times.
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 131 + 7) % 256);
    EXPECT_EQ(ParseShowOptions(noise), ShowOptions{});
}

} // namespace
