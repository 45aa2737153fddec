// The command line: the bytes split at NUL into arguments, joined into the mode text, and the
// mode chosen from it.
#include "startup/ModeText.h"

#include <string>
#include <vector>

using namespace quillmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    std::vector<const char*> argv{"quillmere"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    const std::string modeText =
        ModeTextFromArguments(static_cast<int>(argv.size() - 1), argv.data());
    const ModeChoice choice = ChooseMode(modeText);
    (void)SwitchNumber(modeText);
    if (choice.mode != Mode::PreviewApplet && choice.hostWindow != 0)
        __builtin_trap();
    return 0;
}
