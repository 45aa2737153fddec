#pragma once
// The three launchers and the seam through which they open windows. RealWindowOpeners builds the
// real windows; tests hand in openers that record what would have been opened.
#include <cstdint>
#include <functional>
#include <string>

namespace quillmere {

struct WindowOpeners {
    std::function<bool(const std::string& name)> claimInstance;    // first claimant wins
    std::function<void()> openSettingsDialog;                      // builds the main window, shown
    std::function<void()> openSlideshow;                           // builds the main window
    std::function<void(std::int32_t hostWindow)> runPreviewApplet; // returns when the preview ends
};

// The program's own: the system-wide instance claim, TConfigMain into ConfigMain, TSaverMain into
// SaverMain, and the preview applet inside the host's window.
WindowOpeners RealWindowOpeners();

} // namespace quillmere

// Claims "TOLVANE_CONFIG"; when that succeeds, opens the settings dialog.
void LaunchSettingsDialog(const quillmere::WindowOpeners& openers);
// Claims "TOLVANE_FULLSCREEN"; when that succeeds, opens the slideshow.
void LaunchSlideshow(const quillmere::WindowOpeners& openers);
// No claim: previews are never limited.
void LaunchPreviewApplet(const quillmere::WindowOpeners& openers, std::int32_t hostWindow);
