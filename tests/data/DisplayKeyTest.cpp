// One session's X display, however $DISPLAY spells it, and the idle watcher's name for the
// session it makes with the Wayland display.
#include "data/DisplayKey.h"
#include "watcher/WatcherInstanceName.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

struct KeyCase {
    const char* display;
    const char* key;
};

class DisplayKeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(DisplayKeyTable, NamesTheServerAsXlibReachesIt) {
    EXPECT_EQ(XDisplayKey(GetParam().display), GetParam().key) << GetParam().display;
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, DisplayKeyTable,
    testing::Values(
        // One local server, every spelling Xlib takes for it.
        KeyCase{":344", "344"}, KeyCase{":344.0", "344"}, KeyCase{":344.1", "344"},
        KeyCase{"unix:344", "344"}, KeyCase{"unix:344.0", "344"}, KeyCase{"localhost:344", "344"},
        KeyCase{"127.0.0.1:344.0", "344"}, KeyCase{"::1:344", "344"}, KeyCase{"[::1]:344", "344"},
        KeyCase{"unix/:344", "344"}, KeyCase{"unix/pc7:344", "344"}, KeyCase{":0344", "344"},
        KeyCase{":0", "0"},
        // Other machines keep their names: their display 344 is another session.
        KeyCase{"pc7:344", "pc7:344"}, KeyCase{"pc7:344.2", "pc7:344"},
        KeyCase{"tcp/pc7:344", "pc7:344"}, KeyCase{"pc7::344", "pc7::344"},
        // Not a display as Xlib reads one: kept as given, so nothing merges by accident.
        KeyCase{"", ""}, KeyCase{"nonsense", "nonsense"}, KeyCase{":", ":"}, KeyCase{":x1", ":x1"},
        KeyCase{":1.x", ":1.x"}));

struct SessionCase {
    const char* display;
    const char* wayland;
    const char* name;
};

class WatcherNameTable : public testing::TestWithParam<SessionCase> {};

TEST_P(WatcherNameTable, OneNamePerSessionMadeOfLettersDigitsAndDashes) {
    const SessionCase& c = GetParam();
    EXPECT_EQ(WatcherInstanceName(c.display, c.wayland), c.name) << c.display << " " << c.wayland;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, WatcherNameTable,
    testing::Values(
        // One server however it is spelt, beside its Wayland display or none.
        SessionCase{":0", "", "QUILLMERE_IDLE_0_"}, SessionCase{":0.0", "", "QUILLMERE_IDLE_0_"},
        SessionCase{"unix:0", "wayland-0", "QUILLMERE_IDLE_0_wayland-0"},
        SessionCase{":0", "wayland-1", "QUILLMERE_IDLE_0_wayland-1"},
        // Only a Wayland display, a path among them; another machine's display.
        SessionCase{"", "wayland-0", "QUILLMERE_IDLE__wayland-0"},
        SessionCase{"", "/run/user/5/w.0", "QUILLMERE_IDLE__-run-user-5-w-0"},
        SessionCase{"pc7:3.1", "", "QUILLMERE_IDLE_pc7-3_"},
        SessionCase{"", "", "QUILLMERE_IDLE__"}));

} // namespace
