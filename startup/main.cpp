#include "slideshow/FirstPictureAhead.h"
#include "startup/Entry.h"
#include "startup/ModeText.h"
#include "startup/Startup.h"
#include "startup/WindowLaunchers.h"

int main(int argc, char** argv) {
    RunStartupStep();
    const std::string modeText = ModeTextFromArguments(argc, argv);
    // The first picture is read and decoded while the toolkit and the display connection start.
    if (ChooseMode(modeText).mode == Mode::Slideshow)
        StartFirstPictureAhead();
    return RunEntry(argc, argv, modeText, RealWindowOpeners());
}
