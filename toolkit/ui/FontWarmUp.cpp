#include "toolkit/ui/FontWarmUp.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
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

void StartFontDatabaseWarmUp(std::vector<std::string> families) {
    WarmUp& warmUp = FontDatabaseWorker();
    if (warmUp.worker.joinable())
        return;
    // The toolkit's font database is filled once, under its own lock, by whichever thread asks
    // first; asking for the families is what fills it. A family's fallbacks are kept in the
    // database too, for every thread, so measuring a text in it here resolves them for the UI
    // thread (only the font's own glyph cache is per thread).
    warmUp.worker = std::thread([families = std::move(families)] {
        static_cast<void>(QFontDatabase::families());
        for (const std::string& family : families)
            static_cast<void>(
                QFontMetrics(QFont(QString::fromStdString(family))).horizontalAdvance("0:"));
    });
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
