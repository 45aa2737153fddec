#include "startup/Entry.h"

#include "data/JpegImage.h"
#include "slideshow/ClockText.h"
#include "startup/ModeText.h"
#include "toolkit/AlertBoxes.h"
#include "toolkit/Application.h"
#include "toolkit/AlertBoxes.h"
#include "toolkit/LocaleChange.h"
#include "toolkit/Screen.h"

#include <exception>

namespace quillmere {

void DispatchMode(const std::string& modeText, const WindowOpeners& openers) {
    const ModeChoice choice = ChooseMode(modeText);
    switch (choice.mode) {
    case Mode::SettingsDialog:
        LaunchSettingsDialog(openers);
        break;
    case Mode::Slideshow:
        LaunchSlideshow(openers);
        break;
    case Mode::PreviewApplet:
        LaunchPreviewApplet(openers, choice.hostWindow);
        break;
    case Mode::Nothing:
        break;
    }
}

int RunEntry(int& argc, char** argv, const std::string& modeText, const WindowOpeners& openers) {
    // The toolkit sees the program name alone: a mode switch such as "-s" must never be taken for
    // one of its own options.
    static int toolkitArgc = 1;
    (void)argc;
    // A mode that opens nothing ends without touching the display.
    if (ChooseMode(modeText).mode == Mode::Nothing)
        return 0;
    try {
        InitializeApplication(toolkitArgc, argv);
        RefreshTimeSeparator();
        SetLocaleChangeHandler(RefreshTimeSeparator);
        SetLowColourScreen(PrimaryScreenDepth() <= 8);
        DispatchMode(modeText, openers);
        RunApplication();
    } catch (const std::exception& error) {
        if (ApplicationInitialized())
            ShowErrorBox(error.what());
    }
    FinalizeApplication();
    return 0;
}

} // namespace quillmere
