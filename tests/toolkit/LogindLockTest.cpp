// The lock request where only logind can lock (no GNOME or KDE lock screen on the session bus):
// logind's stand-in (tests/desktops/gnome_system_standin.py) on a private system bus, and a locker
// listening to it that sets the session's locked hint, as GNOME Shell does. With the listener the
// lock is reported up as soon as the hint is set; without one the request takes its whole bound
// and reports no lock.
#include "BusStandin.h"
#include "toolkit/dbus/SessionLock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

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

} // namespace

int main(int argc, char** argv) {
    // The session this program runs in, as a login's environment names it.
    qputenv("XDG_SESSION_ID", "c7");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
