// Which display platform each kind of window starts on, for the sessions the program meets.
#include "startup/PlatformChoice.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct PlatformCase {
    const char* name;
    SessionDisplays session;
    WindowHome home;
    const char* expected;
};

class PlatformChoiceTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, Chooses) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(ChooseToolkitPlatform(c.session, c.home), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(
        // A Wayland session: the program's own windows go native, whatever else is reachable.
        PlatformCase{
            "WaylandSessionOwnWindows", {"", "wayland-0"}, WindowHome::OwnWindows, "wayland;xcb"},
        // A host's window is an X11 window, even inside a Wayland session.
        PlatformCase{
            "WaylandSessionHostWindow", {"", "wayland-0"}, WindowHome::X11HostWindow, "xcb"},
        // An X11 session: the toolkit's default stays.
        PlatformCase{"X11SessionOwnWindows", {"", ""}, WindowHome::OwnWindows, ""},
        PlatformCase{"X11SessionHostWindow", {"", ""}, WindowHome::X11HostWindow, "xcb"},
        // What the user set wins everywhere.
        PlatformCase{"UserChoiceInWayland", {"xcb", "wayland-0"}, WindowHome::OwnWindows, ""},
        PlatformCase{
            "UserChoiceForHost", {"offscreen", "wayland-0"}, WindowHome::X11HostWindow, ""}),
    [](const testing::TestParamInfo<PlatformCase>& param) { return param.param.name; });

} // namespace
} // namespace quillmere
