// The idle watcher's switch as text: its values file and the autostart entry's Exec line.
#include "watcher/IdleSwitchText.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// The expected values are in the order on, minutes, so {false, 10} is what a file that says
// nothing gives: switched off, ten minutes.
struct ValuesCase {
    const char* text;
    IdleSwitchValues values;
};

class IdleSwitchValuesTable : public testing::TestWithParam<ValuesCase> {};

TEST_P(IdleSwitchValuesTable, ReadsWhatItKnowsAndDefaultsTheRest) {
    EXPECT_EQ(ParseIdleSwitchValues(GetParam().text), GetParam().values) << GetParam().text;
}

// Minutes count from 1 to 1440: 1440 is read, while 0 and 1441 fall back to 10. The number has to
// fill the whole value, so "5m" gives 10 rather than 5, and a number too large for an int gives 10
// as well. Each key is judged alone: "on=yes" leaves the switch off, yet the 5 minutes beside it
// are kept. Spaces and carriage returns around keys and values are dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, IdleSwitchValuesTable,
    testing::Values(ValuesCase{"", {false, 10}}, ValuesCase{"on=true\nminutes=5\n", {true, 5}},
                    ValuesCase{"minutes=5\non=true", {true, 5}},
                    ValuesCase{"# comment\n\n on = true \r\n minutes = 1440 \r\n", {true, 1440}},
                    ValuesCase{"on=false\nminutes=30\n", {false, 30}},
                    // Damage never switches it on, and a bad number keeps the default.
                    ValuesCase{"on=yes\nminutes=5\n", {false, 5}},
                    ValuesCase{"on=1\n", {false, 10}}, ValuesCase{"#on=true\n", {false, 10}},
                    ValuesCase{"on=true\nminutes=0\n", {true, 10}},
                    ValuesCase{"on=true\nminutes=1441\n", {true, 10}},
                    ValuesCase{"on=true\nminutes=-5\n", {true, 10}},
                    ValuesCase{"on=true\nminutes=5m\n", {true, 10}},
                    ValuesCase{"on=true\nminutes=99999999999999\n", {true, 10}},
                    ValuesCase{"on\nminutes\n=true\n", {false, 10}},
                    ValuesCase{"colour=red\non=true\n", {true, 10}}));

// The written text has to pass the parser's own range check, so both ends, 1 and 1440, are tried
// besides the default.
TEST(IdleSwitchValues, WhatIsWrittenReadsBack) {
    for (const IdleSwitchValues values :
         {IdleSwitchValues{true, 1}, IdleSwitchValues{false, 10}, IdleSwitchValues{true, 1440}}) {
        const std::string text = FormatIdleSwitchValues(values);
        EXPECT_EQ(ParseIdleSwitchValues(text), values) << text;
        EXPECT_EQ(text.back(), '\n');
    }
}

struct ExecCase {
    const char* argument;
    // Holds nullopt where the argument cannot be written at all, as with a tab, a newline or an
    // empty string.
    std::optional<std::string> quoted;
};

class ExecArgumentTable : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecArgumentTable, QuotesWhatTheFormatReserves) {
    EXPECT_EQ(QuoteExecArgument(GetParam().argument), GetParam().quoted) << GetParam().argument;
}

// Escaping happens twice, so one backslash in a path becomes four: two for the quoting, each
// doubled again for the string value. Parentheses, semicolons, spaces and apostrophes only force
// the quotes. The x in the raw string for "/a(1)" is needed because that text itself holds the
// sequence that would close a plain raw string.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecArgumentTable,
    testing::Values(
        ExecCase{"/usr/bin/quillmere", "/usr/bin/quillmere"},
        ExecCase{"/opt/my apps/quillmere", R"("/opt/my apps/quillmere")"},
        ExecCase{"/home/a/it's", R"("/home/a/it's")"},
        // Inside the quotes ", `, $ and \ take a backslash, which the string value doubles.
        ExecCase{R"(/a"b)", R"("/a\\"b")"}, ExecCase{"/a`b", R"("/a\\`b")"},
        ExecCase{"/a$HOME", R"("/a\\$HOME")"}, ExecCase{R"(/a\b)", R"("/a\\\\b")"},
        // "%" would start a field code.
        ExecCase{"/a/100%", "/a/100%%"}, ExecCase{"/a b/%f", R"("/a b/%%f")"},
        ExecCase{"/a(1)", R"x("/a(1)")x"}, ExecCase{"/a;b", R"("/a;b")"},
        ExecCase{"/a\tb", std::nullopt}, ExecCase{"/a\nb", std::nullopt},
        ExecCase{"", std::nullopt}));

TEST(IdleAutostartEntry, RunsTheWatcherWithTheMinutes) {
    const auto entry = IdleAutostartEntry("/opt/my apps/quillmere", 15);
    // Has to stop the test when there is no entry, because the lines below dereference it.
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->starts_with("[Desktop Entry]\n"));
    EXPECT_NE(entry->find("\nType=Application\n"), std::string::npos);
    // The quotes close before the option: only the program path is one quoted argument, and 15
    // becomes "15m". The newlines at both ends make the search match the whole line.
    EXPECT_NE(entry->find("\nExec=\"/opt/my apps/quillmere\" --idle-after 15m\n"),
              std::string::npos)
        << *entry;
    EXPECT_EQ(entry->back(), '\n');
    EXPECT_FALSE(IdleAutostartEntry("/a\nb", 15));
}

struct RefusalCase {
    const char* program;
    const char* says; // nullptr: the launchers start it
};

class AutostartRefusalTable : public testing::TestWithParam<RefusalCase> {};

// What GLib's desktop-entry launcher and systemd's autostart generator were seen to refuse
// (tests/data/idle_switch_e2e.sh runs both on the entries).
TEST_P(AutostartRefusalTable, RefusesWhatTheLaunchersCannotStartAndSaysWhatToDo) {
    const RefusalCase& c = GetParam();
    const std::string refusal = AutostartRefusal(c.program);
    const auto entry = IdleAutostartEntry(c.program, 10);
    // A null text marks a path that must work. The refusal message and the entry have to agree in
    // both directions: no message with an entry, or a message without one.
    if (!c.says) {
        EXPECT_EQ(refusal, "");
        EXPECT_TRUE(entry);
        return;
    }
    EXPECT_FALSE(entry);
    EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("\"quillmere\" on your PATH"), std::string::npos) << refusal;
}

// "%" and the backslash are refused here although QuoteExecArgument can write both, so the entry
// is stricter than the quoting. The three UTF-8 refusals differ in kind: a byte that UTF-8 never
// uses, an overlong form, and a three-byte character cut after its second byte.
INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartRefusalTable,
    testing::Values(RefusalCase{"/usr/bin/quillmere", nullptr},
                    RefusalCase{"/opt/my apps/it's \"here\"/$x`y;z/quillmere", nullptr},
                    RefusalCase{"/home/zo\xc3\xab/\xe6\x97\xa5/quillmere", nullptr},
                    RefusalCase{"/opt/100%/quillmere", "\"%\""},
                    RefusalCase{"/opt/%f/quillmere", "\"%\""},
                    RefusalCase{"/opt/back\\slash/quillmere", "backslash"},
                    RefusalCase{"/opt/bad\xff/quillmere", "not UTF-8"},
                    RefusalCase{"/opt/over\xc0\xaflong/quillmere", "not UTF-8"},
                    RefusalCase{"/opt/cut\xe6\x97", "not UTF-8"},
                    RefusalCase{"/opt/a\tb/quillmere", "control character"},
                    RefusalCase{"", "no program path"}));

} // namespace
