#include "toolkit/FontWarmUp.h"

#include <QFontDatabase>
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

WarmUp& FontDatabaseWorker() {
    static WarmUp worker;
    return worker;
}

} // namespace

void StartFontDatabaseWarmUp() {
    WarmUp& warmUp = FontDatabaseWorker();
    if (warmUp.worker.joinable())
        return;
    // The toolkit's font database is filled once, under its own lock, by whichever thread asks
    // first; asking for the families is what fills it.
    warmUp.worker = std::thread([] { static_cast<void>(QFontDatabase::families()); });
}

void FinishFontDatabaseWarmUp() {
    WarmUp& warmUp = FontDatabaseWorker();
    if (warmUp.worker.joinable())
        warmUp.worker.join();
}

void StartFontWarmUp() {
    static WarmUp warmUp;
    if (warmUp.worker.joinable())
        return;
    // FcInit loads the default configuration once per process and does nothing afterwards;
    // fontconfig makes concurrent initialisation safe.
    warmUp.worker = std::thread([] { FcInit(); });
}

} // namespace quillmere
