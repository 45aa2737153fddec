/*
 * Checks how the program's arguments become one mode text and how that text picks what to open.
 * ModeTextFromArguments joins the words, ChooseMode picks the mode from the text, and SwitchNumber
 * reads the number that names the preview's host window. The tests call each function directly and
 * share no state.
 */
#include "startup/ModeText.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

struct ModeCase {
    const char* modeText;
    Mode mode;
    std::int32_t hostWindow;
};

class ModeTable : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeTable, ChoosesTheWindowAndHost) {
    const ModeCase& c = GetParam();
    const ModeChoice choice = ChooseMode(c.modeText);
    EXPECT_EQ(choice.mode, c.mode) << '"' << c.modeText << '"';
    // The host window matters only for the preview; the other rows, even "/a 1234", carry a filler
    // 0.
    if (c.mode == Mode::PreviewApplet) {
        EXPECT_EQ(choice.hostWindow, c.hostWindow) << '"' << c.modeText << '"';
    }
}

// The case of the letter does not matter, and text after it may follow directly, as in "/c:1234".
// "/p1234" gives 234 because the number is read from the fourth character on, which skips the 1.
INSTANTIATE_TEST_SUITE_P(
    Switches, ModeTable,
    testing::Values(
        ModeCase{"", Mode::SettingsDialog, 0}, ModeCase{"c", Mode::SettingsDialog, 0},
        ModeCase{"config", Mode::SettingsDialog, 0}, ModeCase{"/c", Mode::SettingsDialog, 0},
        ModeCase{"-C", Mode::SettingsDialog, 0}, ModeCase{"/c:1234", Mode::SettingsDialog, 0},
        ModeCase{"/s", Mode::Slideshow, 0}, ModeCase{"/S", Mode::Slideshow, 0},
        ModeCase{"-s", Mode::Slideshow, 0}, ModeCase{"-S", Mode::Slideshow, 0},
        ModeCase{"/p 1234", Mode::PreviewApplet, 1234},
        ModeCase{"/p:1234", Mode::PreviewApplet, 1234}, ModeCase{"/P 77", Mode::PreviewApplet, 77},
        ModeCase{"/p1234", Mode::PreviewApplet, 234}, ModeCase{"/p", Mode::PreviewApplet, 0},
        ModeCase{"/p:", Mode::PreviewApplet, 0}, ModeCase{"/a", Mode::Nothing, 0},
        ModeCase{"/a 1234", Mode::Nothing, 0}, ModeCase{"/x", Mode::Nothing, 0},
        ModeCase{"/", Mode::Nothing, 0}, ModeCase{"-", Mode::Nothing, 0}));

struct NumberCase {
    const char* modeText;
    std::int32_t number;
};

class SwitchNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(SwitchNumberTable, ReadsLikeAtolFromTheFourthCharacter) {
    EXPECT_EQ(SwitchNumber(GetParam().modeText), GetParam().number) << GetParam().modeText;
}

// A number too large for 32 bits keeps its low 32 bits: 2147483648 becomes the smallest negative
// value, and 4294967297, which is 2^32 + 1, becomes 1. Only one sign is taken, so "+-3" has no
// digits where they are expected and gives 0.
INSTANTIATE_TEST_SUITE_P(AtolRules, SwitchNumberTable,
                         testing::Values(NumberCase{"/p 1234", 1234}, NumberCase{"/p:1234", 1234},
                                         NumberCase{"/p1234", 234}, NumberCase{"/p -5", -5},
                                         NumberCase{"/p +77", 77}, NumberCase{"/p  12ab", 12},
                                         NumberCase{"/p \t\n\v\f\r42", 42}, NumberCase{"/p ab", 0},
                                         NumberCase{"/p +-3", 0}, NumberCase{"/p -", 0},
                                         NumberCase{"/p", 0}, NumberCase{"/p:", 0},
                                         NumberCase{"", 0}, NumberCase{"/p 2147483647", 2147483647},
                                         NumberCase{"/p 2147483648", -2147483647 - 1},
                                         NumberCase{"/p 4294967297", 1},
                                         NumberCase{"/p -2147483648", -2147483647 - 1}));

TEST(SwitchNumber, NeverReadsPastTheEndOfTheText) {
    // A view into a longer buffer: digits beyond the view must not be read.
    const char buffer[] = "/p 12345";
    // The first five characters are "/p 12", so the 345 behind them must stay unread. Three
    // characters end just before the place where the number would begin, which gives 0.
    EXPECT_EQ(SwitchNumber(std::string_view(buffer, 5)), 12);
    EXPECT_EQ(SwitchNumber(std::string_view(buffer, 3)), 0);
}

// The program's own name is left out whatever its path. Without arguments the text is empty, which
// ChooseMode takes as the settings dialog.
TEST(ModeTextFromArguments, JoinsArgumentsAfterTheProgramWithSingleSpaces) {
    const char* none[] = {"quillmere"};
    const char* two[] = {"quillmere", "/p", "1234"};
    const char* one[] = {"/usr/bin/quillmere", "/s"};
    EXPECT_EQ(ModeTextFromArguments(1, none), "");
    EXPECT_EQ(ModeTextFromArguments(3, two), "/p 1234");
    EXPECT_EQ(ModeTextFromArguments(2, one), "/s");
}

} // namespace
