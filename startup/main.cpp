#include "startup/Entry.h"
#include "startup/ModeText.h"
#include "startup/Startup.h"
#include "startup/WindowLaunchers.h"

int main(int argc, char** argv) {
    RunStartupStep();
    const std::string modeText = ModeTextFromArguments(argc, argv);
    return RunEntry(argc, argv, modeText, RealWindowOpeners());
}
