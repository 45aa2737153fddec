#include "startup/Entry.h"

#include "data/ImageLibrary.h"
#include "data/ProductConstants.h"
#include "data/Settings.h"
#include "dialog/LibraryUpdate.h"
#include "slideshow/ClockLabel.h"
#include "slideshow/ClockText.h"
#include "slideshow/Hack.h"
#include "slideshow/ShowOrder.h"
#include "slideshow/ShowReadAhead.h"
#include "startup/HostOptions.h"
#include "startup/IdleWatcherRun.h"
#include "startup/ModeText.h"
#include "startup/PlatformChoice.h"
#include "toolkit/display/DisplayPlatform.h"
#include "toolkit/display/DisplayScale.h"
#include "toolkit/display/PlatformSession.h"
#include "toolkit/display/Screen.h"
#include "toolkit/ui/AlertBoxes.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/FontWarmUp.h"
#include "toolkit/ui/LocaleChange.h"
#include "toolkit/x11/HostWindow.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

void RunStartupStep() {
    SeedRandom(1);
    ProductConstants = MakeProductConstants();
    ResetSettings();
}

namespace {

// The toolkit sees the program name alone: a mode switch such as "-s" or a host option such as
// "-root" must never be taken for one of its own options.
int toolkitArgc = 1;

// What every way that shows something does first, while the process still has a single thread:
// the C library's environment, from which the toolkit reads its platform, must not change while
// another thread (a read-ahead's, the toolkit's own) reads it.
void SettleToolkitPlatform(WindowHome home) {
    UseToolkitPlatform(ChooseToolkitPlatform({UserToolkitPlatform(), WaylandDisplayName()}, home));
}

// Then the toolkit, on the platform settled for it.
void StartToolkit(char** argv) {
    InitializeApplication(toolkitArgc, argv);
    // The first text the slideshow lays out is its clock's.
    StartFontDatabaseWarmUp({ClockFontFamily});
    RefreshTimeSeparator();
    SetLocaleChangeHandler(RefreshTimeSeparator);
    ImageLibrary.lowColourScreen = PrimaryScreenDepth() <= 8;
}

using ErrorReport = void (*)(const std::string& message);

void ReportInBox(const std::string& message) {
    ShowErrorBox(message);
}

// A show that could not start reports in a box that ends on whatever would have ended the show:
// the user coming back to a screen saver meets it, not a box that only OK closes.
void ReportInPlaceOfShow(const std::string& message) {
    LoadSettings(); // the show may have failed before it read them
    ShowErrorBoxEndedBy(message,
                        {SaverSettings.exitOnKey != 0, SaverSettings.exitOnLeftClick != 0,
                         SaverSettings.exitOnRightClick != 0, SaverSettings.exitOnMouseMove != 0});
}

// The three window modes: `launch` opens the window (or, after a failed instance claim, nothing),
// then the event loop runs until the main window closes. One guard around all of it, which hands
// what escapes to `report`.
int RunWindowMode(char** argv, const std::function<void()>& launch,
                  ErrorReport report = ReportInBox) {
    try {
        StartToolkit(argv);
        launch();
        RunApplication();
    } catch (const std::exception& error) {
        if (ApplicationInitialized())
            report(error.what());
    }
    FinalizeApplication();
    return 0;
}

// The fourth way: the slideshow inside a screen-saver host's window. A hack opens no window of
// its own, so every error goes to standard error and ends with status 1.
int RunHack(char** argv, const HackTarget& target) {
    const char* program = argv[0] ? argv[0] : "quillmere";
    if (target.kind == HackTarget::Kind::None) {
        std::fprintf(stderr,
                     "%s: no window to draw into: give -root, -window-id ID or "
                     "XSCREENSAVER_WINDOW\n",
                     program);
        return 1;
    }
    if (target.kind == HackTarget::Kind::Malformed) {
        std::fprintf(stderr, "%s: XSCREENSAVER_WINDOW=\"%s\" is not a window id\n", program,
                     HostWindowFromEnvironment());
        return 1;
    }
    // Without a display the toolkit would abort; a host reads a plain failure better.
    if (!X11DisplayAnswers()) {
        std::fprintf(stderr, "%s: cannot open the X display\n", program);
        return 1;
    }
    SendErrorReportsToStandardError();
    SettleToolkitPlatform(WindowHome::X11HostWindow);
    int status = 0;
    try {
        StartToolkit(argv);
        const std::uint32_t host = target.kind == HackTarget::Kind::Window ? target.windowId : 0;
        if (StartHack(host)) {
            RunApplication();
        } else {
            std::fprintf(stderr, "%s: window 0x%x does not exist\n", program, host);
            status = 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        status = 1;
    }
    FinalizeApplication();
    return status;
}

// The library's update without a window: the toolkit only for the screen's size and the
// pictures' formats. Its report goes to its file, for the Photos page; nothing is shown.
int RunLibraryUpdate(char** argv) {
    SettleToolkitPlatform(WindowHome::OwnWindows);
    try {
        StartToolkit(argv);
        UpdateLibraryWhileIdle();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0] ? argv[0] : "quillmere", error.what());
    }
    FinalizeApplication();
    return 0;
}

int ReportUsage(char** argv) {
    const std::string text = HostUsageText(argv[0] ? argv[0] : "quillmere");
    std::fputs(text.c_str(), stderr);
    return 1;
}

} // namespace

int RunEntry(int argc, char** argv, const WindowOpeners& openers) {
    // A screen-saver host's options are read before the mode switch.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const HostCommand host = ReadHostCommand(arguments);
    switch (host.kind) {
    case HostCommandKind::Usage:
        return ReportUsage(argv);
    case HostCommandKind::Hack:
        return RunHack(argv, ChooseHackTarget(host, HostWindowFromEnvironment()));
    case HostCommandKind::IdleWatcher:
        return RunIdleWatcher(argv, host.idleAfter);
    case HostCommandKind::LibraryUpdate:
        return RunLibraryUpdate(argv);
    case HostCommandKind::ModeSwitch:
        break;
    }

    const ModeChoice choice = ChooseMode(ModeTextFromArguments(argc, argv));
    switch (choice.mode) {
    case Mode::Nothing:
        return 0; // ends without touching the display
    case Mode::SettingsDialog:
        SettleToolkitPlatform(WindowHome::OwnWindows);
        return RunWindowMode(argv, [&] { LaunchSettingsDialog(openers); });
    case Mode::Slideshow:
        UseFramelessWindowsOnly();
        SettleToolkitPlatform(WindowHome::OwnWindows);
        // The library is read while the toolkit and the display connection start: the first
        // thread of the process, so it comes after the environment is settled.
        StartShowReadAhead();
        return RunWindowMode(
            argv, [&] { LaunchSlideshow(openers); }, ReportInPlaceOfShow);
    case Mode::PreviewApplet:
        // A host's preview pane is measured in device pixels: the frame must fit it at any scale.
        UseDevicePixelsForWindows();
        SettleToolkitPlatform(WindowHome::X11HostWindow);
        return RunWindowMode(argv, [&] { LaunchPreviewApplet(openers, choice.hostWindow); });
    }
    return 0;
}

} // namespace quillmere
