// The lock request against lock screens that behave well and badly (locker_standin.py on the
// private session bus the test runs in): it reports the lock up as soon as the locker says so,
// by its answer or its signal, and a locker that is missing, refuses, never answers, hangs or
// answers garbage costs the wait bound, never more (no hang) and never less (no false "locked").
#include "toolkit/dbus/SessionLock.h"
#include "BusStandin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace quillmere;

namespace {

struct Outcome {
    std::optional<bool> locked; // nothing: `done` never came
    qint64 ms = 0;
};

Outcome Lock() {
    QObject context;
    Outcome outcome;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    LockSession(&context, [&](bool locked) {
        outcome.locked = locked;
        outcome.ms = clock.elapsed();
        loop.quit();
    });
    // Far beyond the bound: a request that never ends shows as no answer.
    QTimer::singleShot(4 * LockWaitMs, &loop, &QEventLoop::quit);
    if (!outcome.locked)
        loop.exec();
    return outcome;
}

struct Case {
    const char* mode; // "" for no locker at all
    bool locked;
    qint64 atLeastMs; // a locker that never says its lock is up is given the whole bound
    qint64 atMostMs;
};

class SessionLockCases : public testing::TestWithParam<Case> {};

TEST_P(SessionLockCases, AnswersWithinTheBound) {
    const Case& c = GetParam();
    std::optional<BusStandin> locker;
    if (*c.mode)
        locker.emplace(QStringLiteral(LOCKER_STANDIN), QString::fromLatin1(c.mode));
    const SessionLockOffer offer = SessionLockAvailable();
    EXPECT_EQ(offer.locker, *c.mode ? SessionLocker::Gnome : SessionLocker::None);
    EXPECT_FALSE(offer.text.empty());
    const Outcome outcome = Lock();
    ASSERT_TRUE(outcome.locked.has_value()) << "no answer at all";
    EXPECT_EQ(*outcome.locked, c.locked);
    EXPECT_GE(outcome.ms, c.atLeastMs);
    EXPECT_LE(outcome.ms, c.atMostMs);
}

// The bound plus the locker's choice and a busy machine's slack.
constexpr qint64 Bound = LockWaitMs + 3 * LockCallMs + 1500;

INSTANTIATE_TEST_SUITE_P(
    Lockers, SessionLockCases,
    testing::Values(Case{"good", true, 250, 1500}, Case{"signal", true, 250, 1500},
                    Case{"silent", false, LockWaitMs, Bound},
                    Case{"garbage", false, LockWaitMs, Bound}, Case{"refuses", false, 0, 1500},
                    Case{"stuck", false, LockWaitMs, Bound}, Case{"", false, 0, 1500}),
    [](const testing::TestParamInfo<Case>& param) {
        return std::string(*param.param.mode ? param.param.mode : "none");
    });

} // namespace
