/*
 * Checks how command-line words and the XSCREENSAVER_WINDOW text decide what a hack draws on, with
 * tables of literal inputs. ReadHostCommand sorts the words into a hack run, a usage error or a
 * mode switch. For a mode switch the tests pass the unsplit line on to ChooseMode; for a hack run
 * they build the HostCommand by hand and give it to ChooseHackTarget together with the
 * environment's value. ParseWindowId is checked alone for the number formats, and the usage text
 * for the options it names.
 */
#include "startup/HostOptions.h"
#include "startup/ModeText.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

using namespace quillmere;

namespace {

// Cuts at each single space: "-p 77" gives "-p", then "77". An empty line gives no words, a
// trailing space adds none, and two spaces in a row would give an empty word between them. The
// words are views into the caller's text, so that text must outlive them; the callers here pass
// string literals.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        // Without a further space the rest was the last word, and emptying the line ends the loop.
        // Adding 1 to npos would wrap to 0 and yield the same word forever.
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    return words;
}

struct CommandCase {
    const char* arguments; // split at single spaces
    HostCommandKind kind;
    bool root;
    std::uint32_t windowId; // 0: none
};

class HostCommandTable : public testing::TestWithParam<CommandCase> {};

TEST_P(HostCommandTable, ReadsTheHostOptionsFirst) {
    const CommandCase& c = GetParam();
    const auto words = Split(c.arguments);
    const HostCommand command = ReadHostCommand(words);
    EXPECT_EQ(command.kind, c.kind) << '"' << c.arguments << '"';
    // The root flag and window id are compared for hack runs alone, so the false and 0 in the
    // other rows are fillers.
    if (c.kind == HostCommandKind::Hack) {
        EXPECT_EQ(command.root, c.root) << '"' << c.arguments << '"';
        // A missing id counts as 0. The two cannot be confused, since "-window-id 0" is itself a
        // usage error in the table below.
        EXPECT_EQ(command.windowId.value_or(0), c.windowId) << '"' << c.arguments << '"';
    }
}

using K = HostCommandKind;
// The first word settles which reader the line belongs to. "-x -root" starts with an unknown word
// and is a mode switch, while "-root -x" starts with a host option, so the unknown word after it
// is a usage error. Options match as whole words: "-rooted" is not "-root", and "-pa" is not
// "-pair". Both spellings of one id are covered, as 0x2a00007 is 44040199.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostCommandTable,
    testing::Values(
        // What XScreenSaver, its settings program and xsecurelock run.
        CommandCase{"--root", K::Hack, true, 0}, CommandCase{"-root", K::Hack, true, 0},
        CommandCase{"--window-id 0x2a00007", K::Hack, false, 0x2a00007},
        CommandCase{"-window-id 44040199", K::Hack, false, 44040199},
        CommandCase{"-window-id 0XfF", K::Hack, false, 255},
        CommandCase{"-root -fps -no-fps -install -noinstall -visual default -mono -pair", K::Hack,
                    true, 0},
        CommandCase{"--fps --visual 0x21 --window", K::Hack, false, 0},
        CommandCase{"-pair", K::Hack, false, 0}, CommandCase{"-window", K::Hack, false, 0},
        // Host options used wrongly, and dash options nobody knows.
        CommandCase{"-window-id", K::Usage, false, 0}, CommandCase{"-visual", K::Usage, false, 0},
        CommandCase{"-window-id 0", K::Usage, false, 0},
        CommandCase{"-window-id 12ab", K::Usage, false, 0},
        CommandCase{"-window-id 0x", K::Usage, false, 0},
        CommandCase{"-root -s", K::Usage, false, 0}, CommandCase{"-root /s", K::Usage, false, 0},
        CommandCase{"-root -delay 5", K::Usage, false, 0},
        CommandCase{"-root -x", K::Usage, false, 0},
        CommandCase{"-window-id 5 -rooted", K::Usage, false, 0},
        // Dash words nobody knows are the mode text's, as unknown slash switches are.
        CommandCase{"-x", K::ModeSwitch, false, 0}, CommandCase{"-r", K::ModeSwitch, false, 0},
        CommandCase{"-w", K::ModeSwitch, false, 0}, CommandCase{"-f", K::ModeSwitch, false, 0},
        CommandCase{"-1", K::ModeSwitch, false, 0}, CommandCase{"--x", K::ModeSwitch, false, 0},
        CommandCase{"--help", K::ModeSwitch, false, 0}, CommandCase{"-h", K::ModeSwitch, false, 0},
        CommandCase{"-rooted", K::ModeSwitch, false, 0},
        CommandCase{"---root", K::ModeSwitch, false, 0}, CommandCase{"--", K::ModeSwitch, false, 0},
        CommandCase{"-x -root", K::ModeSwitch, false, 0},
        // The mode switches keep their meaning, even where a host option starts the same way.
        CommandCase{"", K::ModeSwitch, false, 0}, CommandCase{"/s", K::ModeSwitch, false, 0},
        CommandCase{"-s", K::ModeSwitch, false, 0}, CommandCase{"-S", K::ModeSwitch, false, 0},
        CommandCase{"-sroot", K::ModeSwitch, false, 0}, CommandCase{"-c", K::ModeSwitch, false, 0},
        CommandCase{"-p 1234", K::ModeSwitch, false, 0},
        CommandCase{"-pa", K::ModeSwitch, false, 0}, CommandCase{"-a", K::ModeSwitch, false, 0},
        CommandCase{"-A 5", K::ModeSwitch, false, 0}, CommandCase{"-", K::ModeSwitch, false, 0},
        CommandCase{"/p 1234 -root", K::ModeSwitch, false, 0},
        CommandCase{"/x", K::ModeSwitch, false, 0}, CommandCase{"/root", K::ModeSwitch, false, 0},
        CommandCase{"config", K::ModeSwitch, false, 0},
        CommandCase{"root", K::ModeSwitch, false, 0}));

// Where the command line reads as a mode switch, the mode text decides exactly as before.
TEST(HostCommand, ModeSwitchesStillChooseTheirWindow) {
    // Each of these begins with a letter the mode text knows, with and without a number behind it.
    for (const char* line : {"-s", "-S", "-p 77", "-c", "-a 3"}) {
        const auto words = Split(line);
        ASSERT_EQ(ReadHostCommand(words).kind, HostCommandKind::ModeSwitch) << line;
    }
    EXPECT_EQ(ChooseMode("-s").mode, Mode::Slideshow);
    EXPECT_EQ(ChooseMode("-p 77").hostWindow, 77);
}

// An unknown dash switch opens nothing, exactly as an unknown slash switch does.
TEST(HostCommand, UnknownDashSwitchesOpenNothing) {
    for (const char* line : {"-x", "-r", "-w", "-f", "-1", "--x", "-h", "--help", "-rooted", "--",
                             "---root", "-x -root", "-w 5"}) {
        const auto words = Split(line);
        ASSERT_EQ(ReadHostCommand(words).kind, HostCommandKind::ModeSwitch) << line;
        // ChooseMode takes the line unsplit, so "-x -root" also shows that a host option further
        // along does not turn an unknown switch into a window.
        EXPECT_EQ(ChooseMode(line).mode, Mode::Nothing) << line;
    }
}

// An id of nullopt means the text must be refused, which differs from reading it as 0.
struct IdCase {
    const char* text;
    std::optional<std::uint32_t> id;
};

class WindowIdTable : public testing::TestWithParam<IdCase> {};

TEST_P(WindowIdTable, ReadsDecimalAndHexadecimal) {
    EXPECT_EQ(ParseWindowId(GetParam().text), GetParam().id) << GetParam().text;
}

// The whole text has to be a nonzero number that fits 32 bits: 4294967295 is the largest accepted
// and 4294967296 is refused rather than wrapped to 0. Signs, spaces and trailing letters are
// refused too. The limit is on the value, not on the digit count, so 27 digits ending in 42 still
// read as 42, and leading zeros do not make it octal, which would give 34.
INSTANTIATE_TEST_SUITE_P(
    Ids, WindowIdTable,
    testing::Values(IdCase{"44040199", 44040199u}, IdCase{"0x2a00007", 0x2a00007u},
                    IdCase{"0X2A00007", 0x2a00007u}, IdCase{"4294967295", 0xffffffffu},
                    IdCase{"0xffffffff", 0xffffffffu}, IdCase{"4294967296", std::nullopt},
                    IdCase{"0x100000000", std::nullopt}, IdCase{"0", std::nullopt},
                    IdCase{"0x0", std::nullopt}, IdCase{"", std::nullopt},
                    IdCase{"0x", std::nullopt}, IdCase{"-5", std::nullopt},
                    IdCase{"+5", std::nullopt}, IdCase{" 5", std::nullopt},
                    IdCase{"5 ", std::nullopt}, IdCase{"12ab", std::nullopt},
                    IdCase{"0x12g", std::nullopt}, IdCase{"000000000000000000000000042", 42u}));

// The order of precedence is the command line's id, then the environment's, then the root flag;
// with none of them the target is None.
TEST(HackTarget, WindowIdThenEnvironmentThenRoot) {
    const HostCommand rootOnly{HostCommandKind::Hack, true, std::nullopt};
    // The root flag is set here as well, so the rows using this command show the id winning over
    // both other sources.
    const HostCommand withId{HostCommandKind::Hack, true, 0x500u};
    const HostCommand bare{HostCommandKind::Hack, false, std::nullopt};

    auto expect = [](HackTarget target, HackTarget::Kind kind, std::uint32_t id) {
        EXPECT_EQ(target.kind, kind);
        // Other kinds name no window, so the id passed for them is not compared.
        if (kind == HackTarget::Kind::Window) {
            EXPECT_EQ(target.windowId, id);
        }
    };
    expect(ChooseHackTarget(withId, "0x600"), HackTarget::Kind::Window, 0x500u);
    expect(ChooseHackTarget(rootOnly, "0x600"), HackTarget::Kind::Window, 0x600u);
    // 1536 is 0x600 in decimal: the environment's value may use either notation, as the option's
    // may.
    expect(ChooseHackTarget(rootOnly, "1536"), HackTarget::Kind::Window, 1536u);
    expect(ChooseHackTarget(bare, "1536"), HackTarget::Kind::Window, 1536u);
    expect(ChooseHackTarget(rootOnly, nullptr), HackTarget::Kind::Root, 0);
    expect(ChooseHackTarget(rootOnly, ""), HackTarget::Kind::Root, 0);
    expect(ChooseHackTarget(bare, nullptr), HackTarget::Kind::None, 0);
    // An empty value names no window, as if unset.
    expect(ChooseHackTarget(bare, ""), HackTarget::Kind::None, 0);
    // "-window-id" wins over whatever the environment holds.
    expect(ChooseHackTarget(withId, " 0x40000z"), HackTarget::Kind::Window, 0x500u);
}

// A value that is set but no window id is refused, never taken for "no window named": the hack
// would otherwise fall back to drawing over the whole root window.
TEST(HackTarget, MalformedEnvironmentWindowIsRefused) {
    const HostCommand rootOnly{HostCommandKind::Hack, true, std::nullopt};
    const HostCommand bare{HostCommandKind::Hack, false, std::nullopt};
    // Besides plain junk, the list holds near misses: a good number with a space before or after
    // it, zero, and 0x100000000, one past the 32-bit range. The empty string is absent because it
    // counts as unset.
    for (const char* value : {" 0x40000z", "0x40000z", " 0x400000", "0x400000 ", "4194304 ",
                              "window", "junk", "0x", "0", "-5", "0x100000000"}) {
        // The quotes make a leading or trailing space visible when a row fails.
        SCOPED_TRACE(std::string("XSCREENSAVER_WINDOW=\"") + value + "\"");
        EXPECT_EQ(ChooseHackTarget(rootOnly, value).kind, HackTarget::Kind::Malformed);
        // Without the root flag the answer must still be Malformed and not None, so a bad value
        // stays distinct from no value.
        EXPECT_EQ(ChooseHackTarget(bare, value).kind, HackTarget::Kind::Malformed);
    }
}

TEST(HostUsage, NamesTheProgramAndEveryHostOption) {
    const std::string text = HostUsageText("quillmere");
    // These are substring searches, so the usage text may be reworded or reordered as long as each
    // option still appears. The first entry also shows that the name passed in follows "usage: ".
    for (const char* word :
         {"usage: quillmere", "/s", "/c", "/p", "-root", "-window-id", "-window", "-fps", "-no-fps",
          "-install", "-noinstall", "-visual", "-mono", "-pair"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(text.back(), '\n');
}

} // namespace
