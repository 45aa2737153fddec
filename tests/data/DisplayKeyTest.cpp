// One session's X display, however $DISPLAY spells it.
#include "data/DisplayKey.h"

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

} // namespace
