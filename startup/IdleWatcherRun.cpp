#include "startup/IdleWatcherRun.h"

#include "startup/DesktopInhibitChoice.h"
#include "dialog/LibraryUpdateSetting.h"
#include "startup/IdleSourceChoice.h"
#include "startup/IdleWatch.h"
#include "startup/InhibitLedger.h"
#include "toolkit/IdleTimeReader.h"
#include "toolkit/InstanceClaim.h"
#include "toolkit/PolicyAgentInhibits.h"
#include "toolkit/ModulePath.h"
#include "toolkit/ScreenSaverService.h"
#include "toolkit/ShowProcess.h"
#include "toolkit/WatcherLoop.h"
#include "toolkit/WatcherProcessControl.h"
#include "toolkit/WaylandIdleReader.h"

#include <cstdio>
#include <memory>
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

    bool OpenSource(IdleSourceKind kind) {
        source_ = kind;
        switch (kind) {
        case IdleSourceKind::MutterIdleMonitor:
            reader_ = OpenMutterIdleReader();
            break;
        case IdleSourceKind::WaylandIdleNotify:
            reader_ = OpenWaylandIdleReader(WaylandIdleProtocol::IdleNotify, [this] { End(); });
            break;
        case IdleSourceKind::WaylandKdeIdle:
            reader_ = OpenWaylandIdleReader(WaylandIdleProtocol::KdeIdle, [this] { End(); });
            break;
        case IdleSourceKind::X11ScreenSaver:
            reader_ = OpenX11IdleReader([this] { End(); });
            break;
        }
        if (!reader_)
            return false;
        watch_.SetIdlenessSignalled(reader_->NotifyIdleAfter(wait_, [this] { Check(); }));
        return true;
    }

    bool ServeScreenSaver() {
        service_ = ScreenSaverService::Claim(Handlers());
        return service_ != nullptr;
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
            const std::uint32_t cookie = inhibits_.Take(caller, application, reason);
            InhibitsChanged();
            return cookie;
        };
        handlers.uninhibit = [this](const std::string& caller, std::uint32_t cookie) {
            if (inhibits_.Release(caller, cookie))
                InhibitsChanged();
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
    bool desktopHeld_ = false; // the desktop's own inhibits, where it keeps them (policyAgent_)
};

} // namespace

int RunIdleWatcher(char** argv, std::chrono::seconds wait) {
    const char* program = argv[0] ? argv[0] : "quillmere";
    if (!ClaimInstanceName(SessionWatcherName())) {
        std::printf("%s: an idle watcher already runs in this session\n", program);
        return 0;
    }
    int argc = 1;
    WatcherLoop loop(argc, argv);
    const SessionIdleOffers offers = ProbeSessionIdleOffers();
    const IdleSourceChoice choice =
        ChooseIdleSource({offers.mutterIdleMonitor, offers.x11ScreenSaver, offers.waylandSession,
                          offers.waylandIdleNotify, offers.waylandKdeIdle});
    if (!choice.kind) {
        std::fprintf(stderr, "%s: %s\n", program, choice.line.c_str());
        return 1;
    }
    IdleWatcher watcher(loop, wait);
    if (!watcher.OpenSource(*choice.kind)) {
        std::fprintf(stderr, "%s: the idle source could not be opened\n", program);
        return 1;
    }
    // One line: the idle source, and who keeps the inhibits.
    const bool serving = watcher.ServeScreenSaver();
    const bool kdeAgent = watcher.WatchDesktopInhibits() == DesktopInhibitPlace::KdePolicyAgent;
    std::printf("%s: %s; %s%s\n", program, choice.line.c_str(),
                serving ? "serving org.freedesktop.ScreenSaver: inhibits are honoured"
                        : "org.freedesktop.ScreenSaver is served elsewhere or there is no bus",
                kdeAgent ? "; KDE's inhibits are read from its power policy agent" : "");
    std::fflush(stdout);
    RecordSessionWatcher();
    watcher.WatchBus();
    watcher.Start();
    return loop.Run();
}

} // namespace quillmere
