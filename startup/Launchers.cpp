/*
 * Binds the launchers to the real windows. The settings and slideshow launchers claim an instance
 * name through the openers they are given and open a window only when the claim succeeds; the
 * preview launcher goes straight to its opener. All effects pass through the WindowOpeners
 * argument, so the same launch rules hold for the real set and for a test's.
 */
#include "startup/Launchers.h"

#include "dialog/Tolvanemain.h"
#include "slideshow/Applet.h"
#include "slideshow/Saver.h"
#include "toolkit/process/InstanceClaim.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ProductIcon.h"

using namespace quillmere;

WindowOpeners quillmere::RealWindowOpeners() {
    WindowOpeners openers;
    openers.claimInstance = ClaimInstanceName;
    openers.openSettingsDialog = [] {
        // Its windows, and the desktop's task switcher, show the program's own icon.
        UseProductIcon();
        ConfigMain = CreateForm<TConfigMain>();
        ConfigMain->show();
    };
    openers.openSlideshow = [] { SaverMain = CreateForm<TSaverMain>(nullptr); };
    openers.runPreviewApplet = [](std::int32_t hostWindow) { RunPreviewApplet(hostWindow); };
    return openers;
}

void LaunchSettingsDialog(const WindowOpeners& openers) {
    // A failed claim returns quietly: the caller is not told that nothing opened.
    if (!openers.claimInstance("TOLVANE_CONFIG"))
        return;
    openers.openSettingsDialog();
}

void LaunchSlideshow(const WindowOpeners& openers) {
    if (!openers.claimInstance("TOLVANE_FULLSCREEN"))
        return;
    openers.openSlideshow();
}

void LaunchPreviewApplet(const WindowOpeners& openers, std::int32_t hostWindow) {
    openers.runPreviewApplet(hostWindow);
}
