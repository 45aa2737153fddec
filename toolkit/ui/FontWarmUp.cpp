#include "toolkit/ui/FontWarmUp.h"

#include "toolkit/process/BackgroundWork.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <utility>

namespace quillmere {

namespace {

// The database's warm-up, once per process.
struct DatabaseWarmUp {
    bool started = false;
    BackgroundJob<bool> job;
};

DatabaseWarmUp& FontDatabaseJob() {
    static DatabaseWarmUp warmUp;
    return warmUp;
}

} // namespace

void StartFontDatabaseWarmUp(std::vector<std::string> families) {
    DatabaseWarmUp& warmUp = FontDatabaseJob();
    if (std::exchange(warmUp.started, true))
        return;
    // The toolkit's font database is filled once, under its own lock, by whichever thread asks
    // first; asking for the families is what fills it. A family's fallbacks are kept in the
    // database too, for every thread, so measuring a text in it here resolves them for the UI
    // thread (only the font's own glyph cache is per thread).
    warmUp.job = ProgramLane().Start([families = std::move(families)](JobControl&) {
        static_cast<void>(QFontDatabase::families());
        for (const std::string& family : families)
            static_cast<void>(
                QFontMetrics(QFont(QString::fromStdString(family))).horizontalAdvance("0:"));
        return true;
    });
}

void FinishFontDatabaseWarmUp() {
    static_cast<void>(FontDatabaseJob().job.Wait());
}

void StartFontWarmUp() {
    static bool started = false;
    if (std::exchange(started, true))
        return;
    // FcInit loads the default configuration once per process and does nothing afterwards;
    // fontconfig makes concurrent initialisation safe. Nobody waits for the result: the exit rule
    // of the background work awaits the job.
    static_cast<void>(ProgramLane().Start([](JobControl&) { return FcInit() != 0; }));
}

} // namespace quillmere
