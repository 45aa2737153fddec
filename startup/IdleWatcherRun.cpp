#include "startup/IdleWatcherRun.h"

#include "dialog/LibraryUpdateSetting.h"
#include "toolkit/dbus/PolicyAgentInhibits.h"
#include "toolkit/dbus/ScreenSaverService.h"
#include "toolkit/dbus/SessionLockWatch.h"
#include "toolkit/process/InstanceClaim.h"
#include "toolkit/process/ModulePath.h"
#include "toolkit/process/ShowProcess.h"
#include "toolkit/process/WatcherLoop.h"
#include "toolkit/process/WatcherProcessControl.h"
#include "toolkit/wayland/WaylandIdleReader.h"
#include "toolkit/x11/IdleTimeReader.h"
#include "watcher/DesktopInhibitChoice.h"
#include "watcher/IdleSourceChoice.h"
#include "watcher/IdleSwitch.h"
#include "watcher/IdleWatch.h"
#include "watcher/InhibitLedger.h"
#include "watcher/StartRetry.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace quillmere {

namespace {

using std::chrono::milliseconds;

// How often the watcher looks whether its session bus is still there: the bus connection tells
// nothing by itself.
constexpr std::chrono::seconds BusCheckPeriod{10};

class IdleWatcher {
public:
    IdleWatcher(WatcherLoop& loop, std::chrono::seconds wait)
        : loop_(loop), wait_(wait), watch_(wait, loop.Now()), show_([this] { ShowEnded(); }) {}

    // "" when the source is open; otherwise why not, naming the source.
    std::string OpenSource(IdleSourceKind kind) {
        source_ = kind;
        IdleReaderOpening opening;
        switch (kind) {
        case IdleSourceKind::MutterIdleMonitor:
            opening = OpenMutterIdleReader();
            break;
        case IdleSourceKind::WaylandIdleNotify:
            opening.reader =
                OpenWaylandIdleReader(WaylandIdleProtocol::IdleNotify, [this] { End(); });
            opening.failure = "the Wayland display did not connect or lost ext-idle-notify-v1";
            break;
        case IdleSourceKind::WaylandKdeIdle:
            opening.reader = OpenWaylandIdleReader(WaylandIdleProtocol::KdeIdle, [this] { End(); });
            opening.failure = "the Wayland display did not connect or lost org_kde_kwin_idle";
            break;
        case IdleSourceKind::X11ScreenSaver:
            opening = OpenX11IdleReader([this] { End(); });
            break;
        }
        reader_ = std::move(opening.reader);
        if (!reader_)
            return opening.failure;
        watch_.SetIdlenessSignalled(reader_->NotifyIdleAfter(wait_, [this] { Check(); }));
        return {};
    }

    // Asks for org.freedesktop.ScreenSaver; serves it when the bus gives it. The claim's outcome
    // and detail are returned; its service, if any, stays here.
    ScreenSaverClaim ServeScreenSaver() {
        ScreenSaverClaim claim = ScreenSaverService::Claim(Handlers());
        service_ = std::move(claim.service);
        return claim;
    }

    // After ServeScreenSaver: where the desktop keeps the inhibits the watcher is not given.
    DesktopInhibitPlace WatchDesktopInhibits() {
        const DesktopInhibitPlace place = ChooseDesktopInhibitPlace(source_, service_ != nullptr);
        if (place == DesktopInhibitPlace::KdePolicyAgent)
            policyAgent_ = WatchPolicyAgentInhibits([this](bool held) {
                desktopHeld_ = held;
                InhibitsChanged();
            });
        return place;
    }

    // After ServeScreenSaver (KDE's locker is never this watcher's own service): follows the
    // session's lock screen, under which no show runs. Says which one, for the start line; ""
    // when nothing can lock this session.
    std::string WatchSessionLock() {
        lockWatch_ = quillmere::WatchSessionLock(
            [this](bool locked) { Apply(watch_.LockChanged(loop_.Now(), locked)); });
        return lockWatch_ ? SessionLockerName(lockWatch_->Locker()) : std::string();
    }

    // Without a bus at the start there is nothing to lose, so no check is set up; otherwise losing
    // the bus ends the watcher.
    void WatchBus() {
        if (!SessionBusConnected())
            return;
        loop_.Every(BusCheckPeriod, [this] {
            if (!SessionBusConnected())
                End();
        });
    }

    void Start() {
        loop_.OnTermination([this] { End(); });
        Check();
    }

private:
    void Check() {
        const auto idle = reader_->IdleTime();
        // An unreadable source counts as input just now: no show on a guess.
        Apply(watch_.Check(loop_.Now(), idle.value_or(milliseconds(0))));
    }

    void Apply(const IdleWatch::Step& step) {
        switch (step.action) {
        case IdleWatch::Action::StartShow:
            // GNOME keeps its inhibits in its session manager, not in its idle monitor: a show
            // it refuses counts as one that ended at once, so the next look is a wait later.
            if (source_ == IdleSourceKind::MutterIdleMonitor && DesktopInhibitsIdle())
                return Apply(watch_.ShowEnded(loop_.Now()));
            show_.Start();
            Announce(true);
            StartLibraryUpdate();
            break;
        case IdleWatch::Action::EndShow:
            show_.End();
            break;
        case IdleWatch::Action::None:
            break;
        }
        if (step.checkAfter)
            loop_.CheckAfter(*step.checkAfter, [this] { Check(); });
        else
            loop_.CancelCheck();
    }

    // Beside the show, which has its library already: the updated one serves the next show.
    // A process of its own, so the watcher stays small; it does nothing when the Photos page's
    // switch is off or another update runs.
    static void StartLibraryUpdate() {
        if (ReadLibraryUpdateSettings().keepUpToDate)
            StartDetachedProgram(ModuleFilePath(), {"--update-library"});
    }

    void ShowEnded() {
        Announce(false);
        Apply(watch_.ShowEnded(loop_.Now()));
    }

    void Announce(bool active) {
        if (service_)
            service_->AnnounceActive(active);
    }

    void InhibitsChanged() {
        Apply(watch_.InhibitChanged(loop_.Now(), inhibits_.Held() || desktopHeld_));
    }

    ScreenSaverHandlers Handlers() {
        ScreenSaverHandlers handlers;
        handlers.inhibit = [this](const std::string& caller, const std::string& application,
                                  const std::string& reason) {
            const std::optional<std::uint32_t> cookie = inhibits_.Take(caller, application, reason);
            if (cookie)
                InhibitsChanged();
            return cookie;
        };
        handlers.uninhibit = [this](const std::string& caller, std::uint32_t cookie) {
            if (!inhibits_.Release(caller, cookie))
                return false;
            InhibitsChanged();
            return true;
        };
        handlers.callerLeft = [this](const std::string& caller) {
            if (inhibits_.ReleaseCaller(caller) > 0)
                InhibitsChanged();
        };
        handlers.active = [this] { return watch_.ShowRunning(); };
        handlers.activeSeconds = [this] {
            if (!watch_.ShowRunning())
                return std::uint32_t{0};
            return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                  loop_.Now() - watch_.ShowStartedAt())
                                                  .count());
        };
        handlers.idleSeconds = [this] {
            const auto idle = reader_->IdleTime().value_or(milliseconds(0));
            return static_cast<std::uint32_t>(
                std::chrono::duration_cast<std::chrono::seconds>(idle).count());
        };
        handlers.userActivity = [this] { Apply(watch_.Activity(loop_.Now())); };
        return handlers;
    }

    // Shared by the termination handler, a lost source and a lost bus. The show is stopped before
    // the loop quits, and the status is 0 in each case.
    void End() {
        show_.Stop();
        loop_.Quit(0);
    }

    WatcherLoop& loop_;
    std::chrono::milliseconds wait_;
    IdleSourceKind source_ = IdleSourceKind::X11ScreenSaver;
    IdleWatch watch_;
    InhibitLedger inhibits_;
    ShowProcess show_;
    std::unique_ptr<IdleTimeReader> reader_;
    std::unique_ptr<ScreenSaverService> service_;
    std::unique_ptr<PolicyAgentInhibits> policyAgent_;
    std::unique_ptr<SessionLockWatch> lockWatch_;
    bool desktopHeld_ = false; // the desktop's own inhibits, where it keeps them (policyAgent_)
};

// The watcher's start on a session that may be slow to answer (a login on a busy machine): the
// idle source first, then the bus name, each attempt again a little later while StartRetry's
// bound lasts. Attempts run from the event loop, so a termination signal ends the start between
// them (the switch in the dialog may end a watcher that is still starting).
class WatcherStart {
public:
    WatcherStart(WatcherLoop& loop, IdleWatcher& watcher, const char* program)
        : loop_(loop), watcher_(watcher), program_(program), retry_(loop.Now()) {}

    void Begin() {
        loop_.CheckAfter(milliseconds(0), [this] { TrySource(); });
    }

private:
    void TrySource() {
        const bool last = retry_.Spent(loop_.Now());
        const SessionIdleOffers offers = ProbeSessionIdleOffers();
        const IdleSourceChoice choice = ChooseIdleSource(
            {offers.mutterIdleMonitor, offers.x11ScreenSaver, offers.waylandSession,
             offers.waylandIdleNotify, offers.waylandKdeIdle});
        std::string unanswered = offers.busUnanswered;
        // A Wayland session never reads the X server's idle time, answered or not.
        if (!offers.displayUnanswered.empty() && !offers.waylandSession)
            unanswered += (unanswered.empty() ? "" : "; ") + offers.displayUnanswered;
        std::string failure;
        if (!choice.kind && unanswered.empty()) {
            // Every source answered, none serves: waiting would change nothing.
            return GiveUp(choice.line);
        } else if (!choice.kind) {
            failure = choice.line + "; " + unanswered;
        } else if (*choice.kind != IdleSourceKind::MutterIdleMonitor &&
                   !offers.busUnanswered.empty() && !last) {
            // GNOME's monitor, preferred to the source at hand, may yet answer on a slow bus.
            failure = offers.busUnanswered;
        } else if (failure = watcher_.OpenSource(*choice.kind); failure.empty()) {
            sourceLine_ = choice.line;
            return TryService();
        } else {
            failure = "the idle source could not be opened: " + failure;
        }
        if (const auto wait = retry_.AfterFailure(loop_.Now()))
            return loop_.CheckAfter(*wait, [this] { TrySource(); });
        GiveUp(failure + Tries());
    }

    void TryService() {
        const ScreenSaverClaim claim = watcher_.ServeScreenSaver();
        using Outcome = ScreenSaverClaim::Outcome;
        if (claim.outcome == Outcome::NoAnswer)
            if (const auto wait = retry_.AfterFailure(loop_.Now()))
                return loop_.CheckAfter(*wait, [this] { TryService(); });
        std::string service;
        switch (claim.outcome) {
        case Outcome::Serving:
            service = "serving org.freedesktop.ScreenSaver: inhibits are honoured";
            break;
        case Outcome::ServedElsewhere:
            service = "org.freedesktop.ScreenSaver is served elsewhere (by " + claim.detail +
                      "), which keeps the inhibits";
            break;
        case Outcome::NoBus:
            service = "no session bus, so no org.freedesktop.ScreenSaver (" + claim.detail + ")";
            break;
        case Outcome::NoAnswer:
            service = "the session bus did not answer for org.freedesktop.ScreenSaver (" +
                      claim.detail + ")" + Tries();
            break;
        }
        const bool kdeAgent =
            watcher_.WatchDesktopInhibits() == DesktopInhibitPlace::KdePolicyAgent;
        const std::string lock = watcher_.WatchSessionLock();
        // One line: the idle source, who keeps the inhibits, and which lock screen keeps the show
        // away.
        std::printf("%s: %s; %s%s%s\n", program_, sourceLine_.c_str(), service.c_str(),
                    kdeAgent ? "; KDE's inhibits are read from its power policy agent" : "",
                    lock.empty() ? "" : ("; no show while " + lock + " is up").c_str());
        std::fflush(stdout);
        // From here a show may run, which a signal must end with the watcher.
        loop_.EndAtOnceOnTermination(false);
        watcher_.WatchBus();
        watcher_.Start();
    }

    std::string Tries() const {
        return " (" + std::to_string(retry_.Attempts()) + " attempts in " +
               std::to_string(
                   std::chrono::duration_cast<std::chrono::seconds>(StartRetry::DefaultBound)
                       .count()) +
               " s)";
    }

    void GiveUp(const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", program_, why.c_str());
        loop_.Quit(1);
    }

    WatcherLoop& loop_;
    IdleWatcher& watcher_;
    const char* program_;
    StartRetry retry_;
    std::string sourceLine_;
};

} // namespace

int RunIdleWatcher(char** argv, std::chrono::seconds wait) {
    const char* program = argv[0] ? argv[0] : "quillmere";
    const std::string name = SessionWatcherName();
    if (!ClaimInstanceName(name)) {
        std::printf("%s: an idle watcher already runs in this session\n", program);
        return 0;
    }
    // Recorded at once: the dialog's switch can end a watcher that is still looking for its
    // source, which may take the whole start bound on a busy machine.
    RecordSessionWatcher(name);
    int argc = 1;
    WatcherLoop loop(argc, argv);
    IdleWatcher watcher(loop, wait);
    WatcherStart start(loop, watcher, program);
    // The start may block on a slow bus or display for seconds; nothing needs ending yet, so a
    // termination signal (the dialog switching the watcher off) is obeyed at once.
    loop.EndAtOnceOnTermination(true);
    start.Begin();
    return loop.Run();
}

} // namespace quillmere
