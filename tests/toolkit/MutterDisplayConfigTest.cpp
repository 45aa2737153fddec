// The query of GNOME's primary monitor against display settings that answer well and badly
// (display_config_standin.py on the private session bus the test runs in): the primary's name from
// a good answer, nothing from a missing service, an answer of another shape or none at all, and
// never more than the query's bound.
#include "toolkit/dbus/MutterDisplayConfig.h"
#include "BusStandin.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace quillmere;

namespace {

struct PrimaryCase {
    const char* mode; // "" for no service at all
    const char* primary;
};

class MutterPrimaryCases : public testing::TestWithParam<PrimaryCase> {};

TEST_P(MutterPrimaryCases, NamesThePrimaryOrNothingWithinTheBound) {
    const PrimaryCase& c = GetParam();
    std::optional<BusStandin> service;
    if (*c.mode)
        service.emplace(QStringLiteral(DISPLAY_CONFIG_STANDIN), QString::fromLatin1(c.mode));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(MutterPrimaryMonitorName().toStdString(), c.primary);
    EXPECT_LE(clock.elapsed(), MutterAnswerMs + 1000);
}

INSTANTIATE_TEST_SUITE_P(DisplayConfigs, MutterPrimaryCases,
                         testing::Values(PrimaryCase{"good", "Meta-1"}, PrimaryCase{"garbage", ""},
                                         PrimaryCase{"silent", ""}, PrimaryCase{"", ""}),
                         [](const testing::TestParamInfo<PrimaryCase>& param) {
                             return std::string(*param.param.mode ? param.param.mode : "none");
                         });

} // namespace
