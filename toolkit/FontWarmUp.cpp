#include "toolkit/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace quillmere {

namespace {

struct WarmUp {
    std::thread worker;
    ~WarmUp() {
        if (worker.joinable())
            worker.join();
    }
};

} // namespace

void StartFontWarmUp() {
    static WarmUp warmUp;
    if (warmUp.worker.joinable())
        return;
    // FcInit loads the default configuration once per process and does nothing afterwards;
    // fontconfig makes concurrent initialisation safe.
    warmUp.worker = std::thread([] { FcInit(); });
}

} // namespace quillmere
