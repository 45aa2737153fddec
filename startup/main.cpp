#include "slideshow/FirstPictureAhead.h"
#include "startup/Entry.h"
#include "startup/HackEntry.h"
#include "startup/HostOptions.h"
#include "startup/ModeText.h"
#include "startup/Startup.h"
#include "startup/WindowLaunchers.h"
#include "toolkit/DisplayScale.h"
#include "toolkit/HostWindow.h"

#include <string_view>
#include <vector>

using namespace quillmere;

int main(int argc, char** argv) {
    RunStartupStep();
    // A screen-saver host's options are read before the mode switch.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const HostCommand host = ReadHostCommand(arguments);
    if (host.kind == HostCommandKind::Usage)
        return ReportUsage(argv[0]);
    if (host.kind == HostCommandKind::Hack)
        return RunHackEntry(argv, ChooseHackTarget(host, HostWindowFromEnvironment()));
    const std::string modeText = ModeTextFromArguments(argc, argv);
    const Mode mode = ChooseMode(modeText).mode;
    // A host's preview pane is measured in device pixels: the frame must fit it at any scale.
    if (mode == Mode::PreviewApplet)
        UseDevicePixelsForWindows();
    // The first picture is read and decoded while the toolkit and the display connection start.
    if (mode == Mode::Slideshow)
        StartFirstPictureAhead();
    return RunEntry(argc, argv, modeText, RealWindowOpeners());
}
