#include "startup/Launchers.h"

using namespace quillmere;

void LaunchSettingsDialog(const WindowOpeners& openers) {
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
