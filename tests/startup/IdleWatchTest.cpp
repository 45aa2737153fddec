// The idle watcher's decisions, on a clock the test moves by hand.
#include "watcher/IdleWatch.h"
#include "watcher/DesktopInhibitChoice.h"
#include "watcher/IdleSourceChoice.h"
#include "watcher/InhibitLedger.h"
#include "watcher/StartRetry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quillmere;
using std::chrono::milliseconds;
using Action = IdleWatch::Action;

namespace {

constexpr milliseconds Wait{60'000};

// A watcher started at 1000 s on the monotonic clock with a one-minute wait.
struct IdleWatchFixture : testing::Test {
    milliseconds start{1'000'000};
    IdleWatch watch{Wait, start};

    milliseconds At(std::int64_t secondsAfterStart) const {
        return start + milliseconds(secondsAfterStart * 1000);
    }
};

TEST_F(IdleWatchFixture, TheShowStartsOnceTheQuietStretchReachesTheWait) {
    // The user typed 20 s ago: 40 s to go, and nothing can be due earlier.
    auto step = watch.Check(At(30), milliseconds(20'000));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_EQ(step.checkAfter, milliseconds(40'000));
    // Input came meanwhile: a full minute from that input.
    step = watch.Check(At(70), milliseconds(5'000));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_EQ(step.checkAfter, milliseconds(55'000));
    step = watch.Check(At(125), milliseconds(60'000));
    EXPECT_EQ(step.action, Action::StartShow);
    EXPECT_FALSE(step.checkAfter);
    EXPECT_TRUE(watch.ShowRunning());
    EXPECT_EQ(watch.ShowStartedAt(), At(125));
    // While it runs nothing starts a second one.
    EXPECT_EQ(watch.Check(At(200), milliseconds(500'000)).action, Action::None);
}

TEST_F(IdleWatchFixture, IdlenessFromBeforeTheStartCountsFromTheStart) {
    // The session was idle for an hour when the watcher started: a whole wait still passes.
    auto step = watch.Check(At(0), milliseconds(3'600'000));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_EQ(step.checkAfter, Wait);
    EXPECT_EQ(watch.Check(At(60), milliseconds(3'660'000)).action, Action::StartShow);
}

TEST_F(IdleWatchFixture, AShowThatEndsWithoutInputBringsTheNextOnlyAfterAWholeWait) {
    ASSERT_EQ(watch.Check(At(60), Wait).action, Action::StartShow);
    // The show crashed at once: no input reset the idle time, yet no show loop follows.
    auto step = watch.ShowEnded(At(61));
    EXPECT_FALSE(watch.ShowRunning());
    EXPECT_EQ(step.checkAfter, Wait);
    step = watch.Check(At(61), milliseconds(61'000));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_EQ(step.checkAfter, Wait);
    EXPECT_EQ(watch.Check(At(121), milliseconds(121'000)).action, Action::StartShow);
}

TEST_F(IdleWatchFixture, AnInhibitHoldsTheShowOffUntilAWaitAfterItsRelease) {
    auto step = watch.InhibitChanged(At(10), true);
    EXPECT_FALSE(step.checkAfter); // nothing to look at until the release
    EXPECT_EQ(watch.Check(At(600), milliseconds(600'000)).action, Action::None);
    step = watch.InhibitChanged(At(3600), false);
    ASSERT_TRUE(step.checkAfter);
    EXPECT_EQ(*step.checkAfter, milliseconds(0));
    step = watch.Check(At(3600), milliseconds(3'600'000));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_EQ(step.checkAfter, Wait);
    EXPECT_EQ(watch.Check(At(3660), milliseconds(3'660'000)).action, Action::StartShow);
}

TEST_F(IdleWatchFixture, ASecondInhibitTakenDuringAShowEndsNothing) {
    ASSERT_EQ(watch.Check(At(60), Wait).action, Action::StartShow);
    EXPECT_EQ(watch.InhibitChanged(At(70), true).action, Action::None);
    EXPECT_TRUE(watch.ShowRunning());
    // The show ends while the inhibit is held: no checks until it is released.
    EXPECT_FALSE(watch.ShowEnded(At(80)).checkAfter);
    EXPECT_EQ(watch.Check(At(500), milliseconds(500'000)).action, Action::None);
}

TEST_F(IdleWatchFixture, SimulatedActivityEndsTheShowAndRestartsTheStretch) {
    auto step = watch.Activity(At(30));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_EQ(step.checkAfter, Wait);
    // The idle source still says 80 s: the activity counts as input at 30 s.
    EXPECT_EQ(watch.Check(At(80), milliseconds(80'000)).action, Action::None);
    ASSERT_EQ(watch.Check(At(90), milliseconds(90'000)).action, Action::StartShow);
    EXPECT_EQ(watch.Activity(At(100)).action, Action::EndShow);
    EXPECT_TRUE(watch.ShowRunning()); // until its process has ended
    watch.ShowEnded(At(101));
    EXPECT_FALSE(watch.ShowRunning());
}

TEST_F(IdleWatchFixture, ASourceThatSignalsIdlenessIsNotAskedWhileInputCounts) {
    watch.SetIdlenessSignalled(true);
    // The stretch counts from the start: a timed check covers it.
    auto step = watch.Check(At(0), milliseconds(3'600'000));
    EXPECT_EQ(step.checkAfter, Wait);
    // Input 5 s ago counts now: the source's own signal at a minute of idleness brings the check.
    step = watch.Check(At(70), milliseconds(5'000));
    EXPECT_EQ(step.action, Action::None);
    EXPECT_FALSE(step.checkAfter);
    EXPECT_EQ(watch.Check(At(125), Wait).action, Action::StartShow);
    // After the show the stretch counts from its end again: timed.
    EXPECT_EQ(watch.ShowEnded(At(130)).checkAfter, Wait);
    EXPECT_EQ(watch.Check(At(190), milliseconds(200'000)).action, Action::StartShow);
}

// A compositor's notifications: no input within the wait reads as none at all, and idleness is
// said once per stretch. Said while an inhibit was held, it comes no second time after the
// release, so the release itself must time the show; a show that ended without input (it
// crashed) likewise brings no signal.
TEST_F(IdleWatchFixture, ASignalledStretchThatBeganDuringAnInhibitIsTimedFromTheRelease) {
    watch.SetIdlenessSignalled(true);
    EXPECT_FALSE(watch.Check(At(0), milliseconds(0)).checkAfter);
    watch.InhibitChanged(At(10), true);
    // The compositor says the wait was reached: held off, nothing timed.
    auto step = watch.Check(At(60), Wait);
    EXPECT_EQ(step.action, Action::None);
    EXPECT_FALSE(step.checkAfter);
    step = watch.InhibitChanged(At(300), false);
    ASSERT_EQ(step.checkAfter, milliseconds(0));
    step = watch.Check(At(300), milliseconds(300'000));
    EXPECT_EQ(step.checkAfter, Wait);
    EXPECT_EQ(watch.Check(At(360), milliseconds(360'000)).action, Action::StartShow);
    // The show crashes at once, with the seat still idle: a timed look a wait later.
    EXPECT_EQ(watch.ShowEnded(At(361)).checkAfter, Wait);
    EXPECT_EQ(watch.Check(At(421), milliseconds(421'000)).action, Action::StartShow);
}

// The session's own lock screen against the watcher's decisions: each case is a script of events
// on the fixture's clock (seconds after the start, a one-minute wait), each with the step it must
// bring. "idle" is the idle source's reading for a check.
enum class On { Check, Lock, Unlock, ShowEnded, Inhibit, Release, Activity };
constexpr std::optional<milliseconds> Untimed = std::nullopt;

struct LockEvent {
    On on;
    std::int64_t at;
    Action action = Action::None;
    std::optional<milliseconds> checkAfter = Untimed;
    std::int64_t idle = 0; // for a check: seconds without input
};

struct LockCase {
    const char* name;
    bool signalled; // the idle source signals idleness by itself (a compositor's notifications)
    std::vector<LockEvent> script;
};

// A failing case is named by its name, not its bytes.
void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.name;
}

class IdleWatchLockTable : public testing::TestWithParam<LockCase> {};

TEST_P(IdleWatchLockTable, FollowsTheSessionsLockScreen) {
    const milliseconds start{1'000'000};
    IdleWatch watch(Wait, start);
    watch.SetIdlenessSignalled(GetParam().signalled);
    int n = 0;
    for (const LockEvent& e : GetParam().script) {
        const milliseconds now = start + milliseconds(e.at * 1000);
        IdleWatch::Step step;
        switch (e.on) {
        case On::Check:
            step = watch.Check(now, milliseconds(e.idle * 1000));
            break;
        case On::Lock:
        case On::Unlock:
            step = watch.LockChanged(now, e.on == On::Lock);
            break;
        case On::ShowEnded:
            step = watch.ShowEnded(now);
            break;
        case On::Inhibit:
        case On::Release:
            step = watch.InhibitChanged(now, e.on == On::Inhibit);
            break;
        case On::Activity:
            step = watch.Activity(now);
            break;
        }
        EXPECT_EQ(step.action, e.action) << "event " << n << " at " << e.at << " s";
        EXPECT_EQ(step.checkAfter, e.checkAfter) << "event " << n << " at " << e.at << " s";
        ++n;
    }
}

constexpr milliseconds Now{0};
using E = LockEvent;
INSTANTIATE_TEST_SUITE_P(
    Locks, IdleWatchLockTable,
    testing::Values(
        // Locked before the stretch is due: no show however long the lock stays, and nothing timed.
        LockCase{"ALockBlocksADueShow",
                 false,
                 {E{On::Lock, 10}, E{On::Check, 60, Action::None, Untimed, 60},
                  E{On::Check, 3600, Action::None, Untimed, 3600}}},
        // The lock comes up over a running show: it is asked to end, and none follows it.
        LockCase{"ALockEndsARunningShow",
                 false,
                 {E{On::Check, 60, Action::StartShow, Untimed, 60},
                  E{On::Lock, 70, Action::EndShow},
                  E{On::Lock, 71}, // said again while the show ends: asked once is enough
                  E{On::ShowEnded, 72}, E{On::Check, 600, Action::None, Untimed, 600}}},
        // The unlock starts the stretch again, whatever the idle source says.
        LockCase{"TheUnlockRearmsTheStretch",
                 false,
                 {E{On::Lock, 10}, E{On::Unlock, 300, Action::None, Now},
                  E{On::Check, 300, Action::None, Wait, 300},
                  E{On::Check, 359, Action::None, milliseconds(1000), 359},
                  E{On::Check, 360, Action::StartShow, Untimed, 360}}},
        LockCase{"AShowEndedByTheLockComesBackAWaitAfterTheUnlock",
                 false,
                 {E{On::Check, 60, Action::StartShow, Untimed, 60},
                  E{On::Lock, 70, Action::EndShow}, E{On::ShowEnded, 72},
                  E{On::Unlock, 500, Action::None, Now}, E{On::Check, 500, Action::None, Wait, 500},
                  E{On::Check, 560, Action::StartShow, Untimed, 560}}},
        // A compositor said the wait was reached while the lock was up, and says it no second
        // time: the unlock itself times the show.
        LockCase{"ASignalledStretchUnderTheLockIsTimedFromTheUnlock",
                 true,
                 {E{On::Check, 0, Action::None, Untimed, 0}, E{On::Lock, 10},
                  E{On::Check, 60, Action::None, Untimed, 60},
                  E{On::Unlock, 300, Action::None, Now}, E{On::Check, 300, Action::None, Wait, 300},
                  E{On::Check, 360, Action::StartShow, Untimed, 360}}},
        // Input after the unlock counts from that input; the compositor signals its stretch.
        LockCase{"InputAfterTheUnlockCountsFromThatInput",
                 true,
                 {E{On::Lock, 10}, E{On::Unlock, 300, Action::None, Now},
                  E{On::Check, 305, Action::None, Untimed, 1},
                  E{On::Check, 364, Action::StartShow, Untimed, 60}}},
        // An inhibit released under the lock brings nothing; the unlock does.
        LockCase{"AnInhibitReleasedUnderTheLockBringsNoShow",
                 false,
                 {E{On::Inhibit, 10}, E{On::Lock, 20}, E{On::Release, 100},
                  E{On::Check, 200, Action::None, Untimed, 200},
                  E{On::Unlock, 300, Action::None, Now}, E{On::Check, 300, Action::None, Wait, 300},
                  E{On::Check, 360, Action::StartShow, Untimed, 360}}},
        // Unlocked while an inhibit is held: the release, not the unlock, brings the next look.
        LockCase{"AnUnlockUnderAnInhibitWaitsForTheRelease",
                 false,
                 {E{On::Lock, 10}, E{On::Inhibit, 20}, E{On::Unlock, 100},
                  E{On::Check, 200, Action::None, Untimed, 200},
                  E{On::Release, 400, Action::None, Now},
                  E{On::Check, 400, Action::None, Wait, 400},
                  E{On::Check, 460, Action::StartShow, Untimed, 460}}},
        // Simulated activity under the lock restarts the stretch but times nothing.
        LockCase{
            "ActivityUnderTheLockTimesNothing",
            false,
            {E{On::Lock, 10}, E{On::Activity, 20}, E{On::Check, 100, Action::None, Untimed, 100}}},
        // The locker's first answer, "not locked", is no unlock: the stretch goes on from before.
        LockCase{"NotLockedWithoutALockRestartsNothing",
                 false,
                 {E{On::Unlock, 30, Action::None, Now},
                  E{On::Check, 30, Action::None, milliseconds(30'000), 30},
                  E{On::Check, 60, Action::StartShow, Untimed, 60}}}),
    [](const testing::TestParamInfo<LockCase>& param) { return std::string(param.param.name); });

TEST(InhibitLedger, CookiesBelongToTheirCallers) {
    InhibitLedger ledger;
    EXPECT_FALSE(ledger.Held());
    const auto film = ledger.Take(":1.7", "films", "Playing a film").value();
    const auto call = ledger.Take(":1.9", "calls", "In a call").value();
    const auto film2 = ledger.Take(":1.7", "films", "Second window").value();
    EXPECT_NE(film, 0u);
    EXPECT_NE(film, call);
    EXPECT_NE(film2, film);
    EXPECT_TRUE(ledger.Held());
    // One program cannot end another's inhibit, nor one that does not exist.
    EXPECT_FALSE(ledger.Release(":1.9", film));
    EXPECT_FALSE(ledger.Release(":1.7", 12345));
    EXPECT_TRUE(ledger.Release(":1.9", call));
    EXPECT_FALSE(ledger.Release(":1.9", call));
    EXPECT_FALSE(ledger.Holds(":1.9"));
    // Leaving the bus ends all of a caller's inhibits.
    EXPECT_EQ(ledger.ReleaseCaller(":1.7"), 2u);
    EXPECT_FALSE(ledger.Held());
    EXPECT_EQ(ledger.ReleaseCaller(":1.7"), 0u);
}

TEST(InhibitLedger, KeepsTextsShortAndEachCallersInhibitsFew) {
    InhibitLedger ledger;
    // A reason of megabytes keeps its first few hundred bytes; a character at the cut goes whole.
    const std::string huge(20 << 20, 'r');
    std::string accented(InhibitLedger::TextBytes - 1, 'a');
    accented += "\xc3\xa9"; // "é" across the cut
    const auto cookie = ledger.Take(":1.3", huge, accented).value();
    const InhibitLedger::Inhibit* kept = ledger.Find(cookie);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->application, huge.substr(0, InhibitLedger::TextBytes));
    EXPECT_EQ(kept->reason, accented.substr(0, InhibitLedger::TextBytes - 1));
    EXPECT_EQ(ledger.Find(cookie + 1), nullptr);

    // One caller in a loop: refused past the bound, while others still get theirs.
    for (std::size_t i = 1; i < InhibitLedger::InhibitsPerCaller; ++i)
        ASSERT_TRUE(ledger.Take(":1.3", "loop", "again"));
    EXPECT_FALSE(ledger.Take(":1.3", "loop", "one too many"));
    EXPECT_TRUE(ledger.Take(":1.4", "films", "Playing a film"));
    // A release makes room again.
    EXPECT_TRUE(ledger.Release(":1.3", cookie));
    EXPECT_TRUE(ledger.Take(":1.3", "loop", "after a release"));
}

TEST(StartRetry, RetriesSoonThenLessOftenAndNeverPastTheBound) {
    using std::chrono::milliseconds;
    const milliseconds start{5'000};
    StartRetry retry(start, milliseconds(30'000));
    EXPECT_EQ(retry.Attempts(), 1);
    std::vector<milliseconds> waits;
    milliseconds now = start;
    // Each attempt takes 50 ms before it fails.
    while (const auto wait = retry.AfterFailure(now + milliseconds(50))) {
        waits.push_back(*wait);
        now += milliseconds(50) + *wait;
        ASSERT_LE(now, start + milliseconds(30'000));
    }
    ASSERT_GE(waits.size(), 5u);
    EXPECT_EQ(waits[0], milliseconds(100));
    EXPECT_EQ(waits[1], milliseconds(200));
    EXPECT_EQ(waits[4], milliseconds(1'600));
    EXPECT_EQ(waits[5], milliseconds(2'000));
    // The last attempt starts at the bound itself, and that is the end.
    EXPECT_EQ(now, start + milliseconds(30'000));
    EXPECT_TRUE(retry.Spent(now));
    EXPECT_EQ(retry.Attempts(), static_cast<int>(waits.size()) + 1);

    // An attempt that itself outlasts the bound (a bus call that waited 25 s twice) ends it.
    StartRetry slow(start, milliseconds(30'000));
    EXPECT_EQ(slow.AfterFailure(start + milliseconds(25'000)), milliseconds(100));
    EXPECT_FALSE(slow.AfterFailure(start + milliseconds(50'000)));
}

struct ChoiceCase {
    IdleOffers offers;
    std::optional<IdleSourceKind> kind;
    const char* says;
};

class IdleSourceTable : public testing::TestWithParam<ChoiceCase> {};

TEST_P(IdleSourceTable, ChoosesFromWhatTheSessionOffers) {
    const ChoiceCase& c = GetParam();
    const IdleSourceChoice choice = ChooseIdleSource(c.offers);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_NE(choice.line.find(c.says), std::string::npos) << choice.line;
    EXPECT_EQ(choice.line.find('\n'), std::string::npos);
}

using S = IdleSourceKind;
INSTANTIATE_TEST_SUITE_P(
    Sessions, IdleSourceTable,
    testing::Values(
        // GNOME on X11 or Wayland: its monitor sees every input.
        ChoiceCase{{true, true, false}, S::MutterIdleMonitor, "org.gnome.Mutter.IdleMonitor"},
        ChoiceCase{{true, true, true}, S::MutterIdleMonitor, "org.gnome.Mutter.IdleMonitor"},
        ChoiceCase{{true, false, true}, S::MutterIdleMonitor, "org.gnome.Mutter.IdleMonitor"},
        ChoiceCase{{false, true, false}, S::X11ScreenSaver, "MIT-SCREEN-SAVER"},
        // GNOME's monitor before a compositor's notifications GNOME might offer too.
        ChoiceCase{{true, false, true, true, true}, S::MutterIdleMonitor, "Mutter.IdleMonitor"},
        // A Wayland compositor's notifications before Xwayland's idle time, which misses Wayland
        // input; the standard interface before KDE's (KWin offers both, sway 1.7 only KDE's).
        ChoiceCase{{false, true, true, true, true}, S::WaylandIdleNotify, "ext-idle-notify-v1"},
        ChoiceCase{{false, false, true, true, false}, S::WaylandIdleNotify, "ext-idle-notify-v1"},
        ChoiceCase{{false, true, true, false, true}, S::WaylandKdeIdle, "org_kde_kwin_idle"},
        ChoiceCase{{false, false, true, false, true}, S::WaylandKdeIdle, "org_kde_kwin_idle"},
        // Xwayland's idle time misses Wayland input: never in a Wayland session.
        ChoiceCase{{false, true, true}, std::nullopt, "no idle source"},
        ChoiceCase{{false, false, true}, std::nullopt, "no idle source"},
        ChoiceCase{{false, false, false}, std::nullopt, "no idle source"}));

// Idle daemons read the same compositor interfaces the watcher does: where it finds none, the
// line sends no one to a daemon that fails there too (as swayidle does on Weston 10).
TEST(IdleSourceLine, NamesNoIdleDaemonWhereTheCompositorOffersNoIdleInterface) {
    const IdleSourceChoice choice = ChooseIdleSource({false, true, true, false, false});
    ASSERT_FALSE(choice.kind);
    for (const char* daemon : {"swayidle", "hypridle", "xss-lock"})
        EXPECT_EQ(choice.line.find(daemon), std::string::npos) << choice.line;
}

struct InhibitPlaceCase {
    IdleSourceKind source;
    bool serving;
    DesktopInhibitPlace place;
};

class DesktopInhibitTable : public testing::TestWithParam<InhibitPlaceCase> {};

TEST_P(DesktopInhibitTable, ReadsTheInhibitsWhereTheDesktopKeepsThem) {
    const InhibitPlaceCase& c = GetParam();
    EXPECT_EQ(ChooseDesktopInhibitPlace(c.source, c.serving), c.place);
}

using P = DesktopInhibitPlace;
INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopInhibitTable,
    testing::Values(
        // GNOME: its session manager, also when the watcher took the name itself.
        InhibitPlaceCase{S::MutterIdleMonitor, false, P::GnomeSessionManager},
        InhibitPlaceCase{S::MutterIdleMonitor, true, P::GnomeSessionManager},
        // sway, X11 without a desktop: every inhibit comes to the watcher's own service.
        InhibitPlaceCase{S::WaylandKdeIdle, true, P::OwnService},
        InhibitPlaceCase{S::X11ScreenSaver, true, P::OwnService},
        // KDE Plasma (Wayland or X11): KWin's locker owns the name, PowerDevil keeps them.
        InhibitPlaceCase{S::WaylandIdleNotify, false, P::KdePolicyAgent},
        InhibitPlaceCase{S::X11ScreenSaver, false, P::KdePolicyAgent}));

} // namespace
