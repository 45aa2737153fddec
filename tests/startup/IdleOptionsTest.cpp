// The idle watcher's command line: the duration's forms, and the option beside the host options
// and the mode switches.
#include "startup/HostOptions.h"
#include "watcher/IdleDuration.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quillmere;
using std::chrono::seconds;

namespace {

// One duration as typed and the reading it must give. A new accepted or refused form needs only
// another row in the table below, not another test.
struct DurationCase {
    const char* text;
    // Empty means the text must be refused. A zero duration is also expected as empty and not as
    // seconds(0), so a caller can't mistake it for a wait of no length.
    std::optional<seconds> wait;
};

class IdleDurationTable : public testing::TestWithParam<DurationCase> {};

TEST_P(IdleDurationTable, ReadsSecondsMinutesAndHours) {
    // The comparison is between optionals, so a refused text and a wrong number both fail. The
    // quotes in the message make the cases "", " 5" and "5 " readable, where a blank is all that
    // differs.
    EXPECT_EQ(ParseIdleDuration(GetParam().text), GetParam().wait) << '"' << GetParam().text << '"';
}

// A bare number counts minutes: "10" is 10 * 60 = 600 s. Leading zeros stay decimal, so "007m" is
// 420 s. The longest wait, one day, is itself allowed and is tried in each unit: 24h, 1440 and
// 86400s all give 86400 s, while one step more in each is refused. The 26-digit case is too large
// for a 64-bit integer and must be refused, not wrapped into a small valid wait.
INSTANTIATE_TEST_SUITE_P(
    Durations, IdleDurationTable,
    testing::Values(DurationCase{"10m", seconds(600)}, DurationCase{"90s", seconds(90)},
                    DurationCase{"10", seconds(600)}, DurationCase{"1", seconds(60)},
                    DurationCase{"2h", seconds(7200)}, DurationCase{"1s", seconds(1)},
                    DurationCase{"007m", seconds(420)}, DurationCase{"24h", seconds(86400)},
                    DurationCase{"1440", seconds(86400)}, DurationCase{"86400s", seconds(86400)},
                    // Zero, longer than a day, and anything that is not digits and one unit.
                    DurationCase{"0", std::nullopt}, DurationCase{"0s", std::nullopt},
                    DurationCase{"25h", std::nullopt}, DurationCase{"1441", std::nullopt},
                    DurationCase{"86401s", std::nullopt},
                    DurationCase{"99999999999999999999999999m", std::nullopt},
                    DurationCase{"", std::nullopt}, DurationCase{"m", std::nullopt},
                    DurationCase{"s", std::nullopt}, DurationCase{"-5", std::nullopt},
                    DurationCase{"+5", std::nullopt}, DurationCase{" 5", std::nullopt},
                    DurationCase{"5 ", std::nullopt}, DurationCase{"5 m", std::nullopt},
                    DurationCase{"10M", std::nullopt}, DurationCase{"1.5m", std::nullopt},
                    DurationCase{"10x", std::nullopt}, DurationCase{"5mm", std::nullopt},
                    DurationCase{"1m30s", std::nullopt}, DurationCase{"0x10", std::nullopt}));

// Gives the braced words a named type inside the table's rows. The vector copies only the views,
// not the characters, so pass string literals: they outlive the stored test parameters, which a
// temporary string would not.
std::vector<std::string_view> Words(std::initializer_list<std::string_view> words) {
    return {words};
}

struct IdleCommandCase {
    // The words after the program's name, so the first element is the first option.
    std::vector<std::string_view> arguments;
    HostCommandKind kind;
    seconds wait; // for IdleWatcher
};

class IdleCommandTable : public testing::TestWithParam<IdleCommandCase> {};

TEST_P(IdleCommandTable, RunsTheWatcherOnlyForTheOptionAlone) {
    const IdleCommandCase& c = GetParam();
    const HostCommand command = ReadHostCommand(c.arguments);
    // Joins the words again so that a failure shows the command line it came from.
    std::string line;
    for (const auto word : c.arguments)
        line += std::string(word) + ' ';
    EXPECT_EQ(command.kind, c.kind) << line;
    // The other kinds carry no duration: their rows leave the wait as {}, zero seconds, which is
    // only a filler and is not compared.
    if (c.kind == HostCommandKind::IdleWatcher) {
        EXPECT_EQ(command.idleAfter, c.wait) << line;
    }
}

using K = HostCommandKind;
// The first word decides who reads the line. "/s" in front makes it a mode switch whatever
// follows, while the same "/s" after a complete --idle-after=10m turns it into the usage text. One
// dash or two are equal, and the value may follow as its own word or after "=": "--idle-after=5"
// gives 5 minutes, 300 s.
INSTANTIATE_TEST_SUITE_P(
    Commands, IdleCommandTable,
    testing::Values(
        IdleCommandCase{Words({"--idle-after", "10m"}), K::IdleWatcher, seconds(600)},
        IdleCommandCase{Words({"-idle-after", "90s"}), K::IdleWatcher, seconds(90)},
        IdleCommandCase{Words({"--idle-after=5"}), K::IdleWatcher, seconds(300)},
        IdleCommandCase{Words({"-idle-after=1h"}), K::IdleWatcher, seconds(3600)},
        // A bad or missing duration, or anything more on the line: the usage text.
        IdleCommandCase{Words({"--idle-after"}), K::Usage, {}},
        IdleCommandCase{Words({"--idle-after", "soon"}), K::Usage, {}},
        IdleCommandCase{Words({"--idle-after", "0"}), K::Usage, {}},
        IdleCommandCase{Words({"--idle-after="}), K::Usage, {}},
        IdleCommandCase{Words({"--idle-after=10m", "/s"}), K::Usage, {}},
        IdleCommandCase{Words({"--idle-after", "10m", "-root"}), K::Usage, {}},
        IdleCommandCase{Words({"--idle-after", "10m", "10m"}), K::Usage, {}},
        // A word that only looks like it is an unknown dash switch: it opens nothing.
        IdleCommandCase{Words({"--idle-afterwards", "10m"}), K::ModeSwitch, {}},
        IdleCommandCase{Words({"---idle-after", "10m"}), K::ModeSwitch, {}},
        // Elsewhere on the line it is no host option: the host's or the mode switch's reading.
        IdleCommandCase{Words({"-root", "--idle-after", "10m"}), K::Usage, {}},
        IdleCommandCase{Words({"/s", "--idle-after", "10m"}), K::ModeSwitch, {}},
        IdleCommandCase{Words({"/s"}), K::ModeSwitch, {}},
        IdleCommandCase{Words({"/c"}), K::ModeSwitch, {}},
        IdleCommandCase{Words({"/p", "1234"}), K::ModeSwitch, {}},
        IdleCommandCase{Words({"/a"}), K::ModeSwitch, {}},
        IdleCommandCase{Words({"-root"}), K::Hack, {}},
        // The library's update: alone on the line.
        IdleCommandCase{Words({"--update-library"}), K::LibraryUpdate, {}},
        IdleCommandCase{Words({"-update-library"}), K::LibraryUpdate, {}},
        IdleCommandCase{Words({"--update-library", "/s"}), K::Usage, {}},
        IdleCommandCase{Words({"/s", "--update-library"}), K::ModeSwitch, {}}));

TEST(IdleUsage, TheUsageTextNamesTheOption) {
    const std::string text = HostUsageText("quillmere");
    // The program name passed in must appear in the line, and the newline at the end pins that
    // nothing follows the two options there. Rewording the usage text means changing these strings
    // too.
    EXPECT_NE(text.find("quillmere --idle-after DURATION | --update-library\n"), std::string::npos);
    EXPECT_NE(text.find("10m, 90s"), std::string::npos);
}

} // namespace
