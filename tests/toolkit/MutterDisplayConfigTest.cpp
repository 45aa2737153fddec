// The query of GNOME's primary monitor against display settings that answer well and badly
// (display_config_standin.py on the private session bus the test runs in): the primary's name from
// a good answer, nothing from a missing service, an answer of another shape or none at all, and
// never more than the query's bound. The kept answer: asked once, then again only after mutter
// says its monitors changed or its name changes hands.
#include "toolkit/dbus/MutterDisplayConfig.h"
#include "BusStandin.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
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

// A call without arguments to the stand-in's own methods; its first answer, if any.
QVariant AskStandin(const char* method) {
    const QString name = QStringLiteral("org.gnome.Mutter.DisplayConfig");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(name, QStringLiteral("/org/gnome/Mutter/DisplayConfig"),
                                       name, QString::fromLatin1(method)),
        QDBus::Block, 5000);
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().at(0);
}

// Runs the event loop until `done` says so or a generous bound passes; whether it did.
bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

TEST(KnownMutterPrimary, IsAskedOncePerChangeOfTheMonitorsAndWatchersSeeTheNewOne) {
    BusStandin service(QStringLiteral(DISPLAY_CONFIG_STANDIN), QStringLiteral("changing"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(KnownMutterPrimaryMonitorName().toStdString(), "Meta-1");
    EXPECT_EQ(AskStandin("Calls").toUInt(), 1U);

    QObject context;
    QString seen;
    WatchMutterMonitors(&context, [&seen] { seen = KnownMutterPrimaryMonitorName(); });
    AskStandin("Switch");
    ASSERT_TRUE(RunUntil([&seen] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.toStdString(), "Meta-0");
    EXPECT_EQ(KnownMutterPrimaryMonitorName().toStdString(), "Meta-0");
    EXPECT_EQ(AskStandin("Calls").toUInt(), 2U);
}

TEST(KnownMutterPrimary, IsAskedAgainWhenTheDisplaySettingsChangeHands) {
    std::optional<BusStandin> service;
    service.emplace(QStringLiteral(DISPLAY_CONFIG_STANDIN), QStringLiteral("changing"));
    ASSERT_TRUE(RunUntil([] { return KnownMutterPrimaryMonitorName() == "Meta-1"; }));
    service.reset();
    // Another owner whose answer names no monitor.
    service.emplace(QStringLiteral(DISPLAY_CONFIG_STANDIN), QStringLiteral("garbage"));
    EXPECT_TRUE(RunUntil([] { return KnownMutterPrimaryMonitorName().isEmpty(); }));
}

} // namespace
