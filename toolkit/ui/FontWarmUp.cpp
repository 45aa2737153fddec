#include "toolkit/ui/FontWarmUp.h"

#include "toolkit/process/BackgroundWork.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quillmere {

namespace {

using InstalledFamilies = std::map<std::string, std::string>;

// StartFontWarmUp's job and, once InstalledFontFamily has waited for it, what it found.
struct ConfigurationWarmUp {
    bool started = false;
    BackgroundJob<InstalledFamilies> job;
    std::optional<InstalledFamilies> installed;
};

ConfigurationWarmUp& FontConfiguration() {
    static ConfigurationWarmUp configuration;
    return configuration;
}

// The database's warm-up, once per process.
struct DatabaseWarmUp {
    bool started = false;
    BackgroundJob<bool> job;
};

DatabaseWarmUp& FontDatabaseJob() {
    static DatabaseWarmUp warmUp;
    return warmUp;
}

// The family of the font fontconfig matches for `family` in upright style, which is the first font
// of the toolkit's own stand-in search for a family it does not have (the same pattern, the same
// substitutions and defaults, the best of the same sort); empty when nothing matches.
std::string MatchedFamily(const std::string& family) {
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8* matched = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(matched);
}

} // namespace

void StartFontWarmUp(std::vector<std::string> families) {
    ConfigurationWarmUp& configuration = FontConfiguration();
    if (std::exchange(configuration.started, true))
        return;
    // FcInit loads the default configuration once per process and does nothing afterwards;
    // fontconfig makes concurrent initialisation safe. The background work's exit rule awaits the
    // job when nobody asked for its result.
    configuration.job = ProgramLane().Start([families = std::move(families)](JobControl&) {
        InstalledFamilies installed;
        FcInit();
        for (const std::string& family : families)
            if (std::string matched = MatchedFamily(family); !matched.empty())
                installed[family] = std::move(matched);
        return installed;
    });
}

std::string InstalledFontFamily(const std::string& family) {
    ConfigurationWarmUp& configuration = FontConfiguration();
    if (!configuration.installed)
        configuration.installed = configuration.job.Wait().value_or(InstalledFamilies{});
    const auto found = configuration.installed->find(family);
    return found == configuration.installed->end() ? family : found->second;
}

void StartFontDatabaseWarmUp(std::vector<std::string> families) {
    DatabaseWarmUp& warmUp = FontDatabaseJob();
    if (std::exchange(warmUp.started, true))
        return;
    for (std::string& family : families)
        family = InstalledFontFamily(family);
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

} // namespace quillmere
