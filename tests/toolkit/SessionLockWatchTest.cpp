// Following the session's lock screen against lock screens that behave well and badly
// (locker_standin.py on the private session bus the test runs in): the watch says the lock is up
// as soon as the locker does, and down at its unlock or when it leaves the bus; a locker that
// answers garbage or never answers is never taken as locked, and costs the watch no hang. Where
// this process itself owns the names KDE's locker has, nothing is followed (no question to itself).
#include "toolkit/dbus/SessionLockWatch.h"
#include "BusStandin.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace quillmere;

namespace {

// What the watch said, in order, as the event loop runs.
struct Heard {
    std::vector<bool> said;
    std::unique_ptr<SessionLockWatch> watch =
        WatchSessionLock([this](bool locked) { said.push_back(locked); });

    // Runs the event loop until the watch's last word is `locked`, or `ms` have passed.
    bool Until(bool locked, qint64 ms) {
        QElapsedTimer clock;
        clock.start();
        while (!Says(locked) && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return Says(locked);
    }
    bool Says(bool locked) const { return !said.empty() && said.back() == locked; }
};

void CallLocker(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
        QStringLiteral("org.gnome.ScreenSaver"), method);
    call.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString();
}

// Well past the locker's 300 ms and the watch's own answer bound, on a busy machine.
constexpr qint64 Soon = 5000;
// A whole round of the watch's backstop question and its answer: a locker that answers garbage
// or nothing has then been asked at least once after its lock.
constexpr qint64 Round = SessionLockPollMs + LockCallMs + 1000;

TEST(SessionLockWatch, FollowsTheLockUpAndDownAndTheLockerLeaving) {
    std::optional<BusStandin> locker(std::in_place, QStringLiteral(LOCKER_STANDIN),
                                     QStringLiteral("good"));
    Heard heard;
    ASSERT_TRUE(heard.watch);
    EXPECT_EQ(heard.watch->Locker(), SessionLocker::Gnome);
    CallLocker(QStringLiteral("Lock"));
    EXPECT_TRUE(heard.Until(true, Soon));
    CallLocker(QStringLiteral("SetActive"), {false});
    EXPECT_TRUE(heard.Until(false, Soon));
    CallLocker(QStringLiteral("Lock"));
    ASSERT_TRUE(heard.Until(true, Soon));
    // A locker that crashes with its lock up leaves nothing locked behind.
    locker.reset();
    EXPECT_TRUE(heard.Until(false, Soon));
    EXPECT_EQ(heard.said, (std::vector<bool>{true, false, true, false}));
}

class SessionLockWatchBadLockers : public testing::TestWithParam<const char*> {};

TEST_P(SessionLockWatchBadLockers, NeverTakesThemAsLocked) {
    const BusStandin locker(QStringLiteral(LOCKER_STANDIN), QString::fromLatin1(GetParam()));
    QElapsedTimer clock;
    clock.start();
    Heard heard;
    // The choice of the locker is bounded; its questions are asked without waiting.
    EXPECT_LT(clock.elapsed(), 4 * LockCallMs + 1000);
    ASSERT_TRUE(heard.watch);
    CallLocker(QStringLiteral("Lock"));
    EXPECT_FALSE(heard.Until(true, Round));
    EXPECT_TRUE(heard.said.empty());
}

INSTANTIATE_TEST_SUITE_P(Lockers, SessionLockWatchBadLockers, testing::Values("garbage", "stuck"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param);
                         });

// Where this process serves org.freedesktop.ScreenSaver itself (the idle watcher does, where no
// desktop does), KDE's locker is never chosen, even with org.kde.screensaver owned too.
TEST(SessionLockWatch, NeverFollowsThisProcessesOwnScreenSaverName) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.kde.screensaver")));
    EXPECT_EQ(FindSessionLocker().locker, SessionLocker::None);
    EXPECT_EQ(WatchSessionLock([](bool) {}), nullptr);
    bus.unregisterService(QStringLiteral("org.kde.screensaver"));
    bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
}

} // namespace
