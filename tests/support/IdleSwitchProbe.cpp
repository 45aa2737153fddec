// Drives the idle watcher's switch as the settings dialog does, for tests/data/idle_switch_e2e.sh:
//   idle_switch_probe read                        prints "on=<0|1> minutes=<N>"
//   idle_switch_probe apply <on|off> <N> <program>  applies; prints the error and ends with 1 on
//   failure
#include "watcher/IdleSwitch.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quillmere;

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "read" && argc == 2) {
        const IdleSwitchValues values = ReadIdleSwitch();
        std::printf("on=%d minutes=%d\n", values.on ? 1 : 0, values.minutes);
        return 0;
    }
    if (command == "apply" && argc == 5) {
        const IdleSwitchValues values{std::string(argv[2]) == "on", std::atoi(argv[3])};
        const IdleSwitchResult result = ApplyIdleSwitch(values, argv[4]);
        if (!result.ok)
            std::printf("%s\n", result.error.c_str());
        return result.ok ? 0 : 1;
    }
    std::fprintf(stderr, "usage: idle_switch_probe read | apply on|off MINUTES PROGRAM\n");
    return 2;
}
