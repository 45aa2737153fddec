/*
 * Runs the slideshow inside a window that a screen-saver host owns, and prints the usage text when
 * the command line cannot be used. A missing target and an unreachable display are ruled out
 * before the toolkit starts, so those exits have nothing to finalize. From there one guard covers
 * start-up, the hack and the event loop, and success and failure alike pass through the same
 * finalization.
 */
#include "startup/HackEntry.h"

#include "data/JpegImage.h"
#include "slideshow/ClockText.h"
#include "slideshow/Hack.h"
#include "toolkit/AlertBoxes.h"
#include "toolkit/Application.h"
#include "toolkit/HostWindow.h"
#include "toolkit/AlertBoxes.h"
#include "toolkit/LocaleChange.h"
#include "toolkit/Screen.h"

#include <cstdio>
#include <exception>
#include <string>

namespace quillmere {

int RunHackEntry(char** argv, const HackTarget& target) {
    const char* program = argv[0] ? argv[0] : "quillmere";
    if (target.kind == HackTarget::Kind::None) {
        std::fprintf(stderr,
                     "%s: no window to draw into: give -root, -window-id ID or "
                     "XSCREENSAVER_WINDOW\n",
                     program);
        return 1;
    }
    // Without a display the toolkit would abort; a host reads a plain failure better.
    if (!X11DisplayReachable()) {
        std::fprintf(stderr, "%s: cannot open the X display\n", program);
        return 1;
    }
    SendErrorReportsToStandardError();
    // The toolkit sees the program name alone (see RunEntry).
    static int toolkitArgc = 1;
    int status = 0;
    try {
        InitializeApplication(toolkitArgc, argv);
        RefreshTimeSeparator();
        SetLocaleChangeHandler(RefreshTimeSeparator);
        SetLowColourScreen(PrimaryScreenDepth() <= 8);
        // ParseWindowId never yields 0, so 0 cannot be mistaken for an id the host gave.
        const std::uint32_t host = target.kind == HackTarget::Kind::Window ? target.windowId : 0;
        if (StartHack(host)) {
            RunApplication();
        } else {
            std::fprintf(stderr, "%s: window 0x%x does not exist\n", program, host);
            // Only recorded here, not returned, so that FinalizeApplication still runs.
            status = 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
        status = 1;
    }
    FinalizeApplication();
    return status;
}

int ReportUsage(const char* programName) {
    const std::string text = HostUsageText(programName ? programName : "quillmere");
    std::fputs(text.c_str(), stderr);
    return 1;
}

} // namespace quillmere
