// The lock request where only logind can lock (no GNOME or KDE lock screen on the session bus):
// logind's stand-in (tests/desktops/gnome_system_standin.py) on a private system bus, and a locker
// listening to it that sets the session's locked hint, as GNOME Shell does. With the listener the
// lock is reported up as soon as the hint is set; without one the request takes its whole bound
// and reports no lock. The lock watch follows the session's locked hint up and down, as a locker
// sets it at its lock and its unlock.
#include "BusStandin.h"
#include "toolkit/dbus/SessionLock.h"
#include "toolkit/dbus/SessionLockWatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quillmere;

namespace {

struct LockOutcome {
    std::optional<bool> locked;
    qint64 ms = 0;
};

LockOutcome LockThroughLogind() {
    QObject context;
    LockOutcome outcome;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    LockSession(&context, [&](bool locked) {
        outcome.locked = locked;
        outcome.ms = clock.elapsed();
        loop.quit();
    });
    QTimer::singleShot(4 * LockWaitMs, &loop, &QEventLoop::quit);
    if (!outcome.locked)
        loop.exec();
    return outcome;
}

TEST(LogindLock, TheSessionIsLockedThroughLogindWhereALockerListens) {
    const BusStandin logind(QStringLiteral(LOGIND_STANDIN), QStringLiteral("c7"));
    {
        const SessionLockOffer offer = SessionLockAvailable();
        EXPECT_EQ(offer.locker, SessionLocker::Logind) << offer.text;
        // No one listens yet: logind takes the call, nothing locks, the whole bound passes.
        const LockOutcome alone = LockThroughLogind();
        ASSERT_TRUE(alone.locked.has_value());
        EXPECT_FALSE(*alone.locked);
        EXPECT_GE(alone.ms, LockWaitMs);
    }
    const BusStandin listener(QStringLiteral(LOGIND_LISTENER), QStringLiteral("c7"));
    const LockOutcome heard = LockThroughLogind();
    ASSERT_TRUE(heard.locked.has_value());
    EXPECT_TRUE(*heard.locked);
    EXPECT_LT(heard.ms, LockWaitMs);
}

// The locker's word on the session, as GNOME Shell or a locker of swayidle's gives it.
void SetLockedHint(bool locked) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1/session/c7"),
        QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetLockedHint"));
    call << locked;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 5000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
}

TEST(LogindLock, TheLockWatchFollowsTheSessionsLockedHint) {
    const BusStandin logind(QStringLiteral(LOGIND_STANDIN), QStringLiteral("c7"));
    std::vector<bool> said;
    const auto watch = WatchSessionLock([&](bool locked) { said.push_back(locked); });
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->Locker(), SessionLocker::Logind);
    // Well within the watch's backstop question: the property's signal brings each change.
    const auto until = [&](bool locked) {
        QElapsedTimer clock;
        clock.start();
        while ((said.empty() || said.back() != locked) && clock.elapsed() < SessionLockPollMs / 2)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !said.empty() && said.back() == locked;
    };
    SetLockedHint(true);
    EXPECT_TRUE(until(true));
    SetLockedHint(false);
    EXPECT_TRUE(until(false));
    EXPECT_EQ(said, (std::vector<bool>{true, false}));
}

} // namespace

int main(int argc, char** argv) {
    // The session this program runs in, as a login's environment names it.
    qputenv("XDG_SESSION_ID", "c7");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
