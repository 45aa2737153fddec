/*
 * Works out where the settings file and the picture library are read and written: beside the
 * program, or in per-user folders named by the XDG variables or the home folder. Each path
 * function at the end gathers the facts afresh from the environment and the file system, hands
 * them to DecideFileLocations, which only works on strings, and returns one field of the result.
 * An answer can therefore change between calls, for example once a settings file appears in the
 * user's folder.
 */
#include "data/FileLocations.h"

#include "data/ProductConstants.h"
#include "toolkit/files/FileIO.h"
#include "toolkit/files/UserFolders.h"
#include "toolkit/process/ModulePath.h"

using namespace quillmere;

namespace {

constexpr std::string_view kFolderName = "quillmere";

std::string PathBeside(std::string directory, std::string_view fileName) {
    directory += '/';
    directory += fileName;
    return directory;
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// A relative `variable` counts as unset. With `variable` empty, home "/home/a" and ".config" the
// result is "/home/a/.config/quillmere"; with no absolute home either it is empty, which callers
// must check before appending a file name.
std::string UserFolder(const std::string& variable, const std::string& home,
                       std::string_view defaultBelowHome) {
    if (IsAbsolute(variable))
        return PathBeside(variable, kFolderName);
    if (!IsAbsolute(home))
        return {};
    return PathBeside(PathBeside(home, defaultBelowHome), kFolderName);
}

// Compares text only, without resolving links or "..". The test for '/' keeps "/usrlocal" from
// counting as under "/usr".
bool IsUnder(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

LocationFacts GatherFacts() {
    LocationFacts facts;
    facts.programDirectory = ProgramDirectory();
    facts.programDirectoryIsUsers = FolderIsOursAndWritable(facts.programDirectory);
    facts.home = HomeFolder();
    facts.xdgConfigHome = EnvironmentValue("XDG_CONFIG_HOME");
    facts.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
    // These read the home and XDG fields, so those must be filled in first.
    const std::string config = UserConfigFolder(facts);
    const std::string data = UserDataFolder(facts);
    // Without the check for empty, PathBeside would look for the file in the root folder.
    facts.userSettingsExist =
        !config.empty() && PathExists(PathBeside(config, ProductConstants.SettingsFileName));
    facts.userLibraryExists =
        !data.empty() && PathExists(PathBeside(data, ProductConstants.LibraryFileName));
    return facts;
}

FileLocations Current() {
    return DecideFileLocations(GatherFacts(), ProductConstants.SettingsFileName,
                               ProductConstants.LibraryFileName);
}

} // namespace

std::string quillmere::ProgramDirectoryOf(std::string_view modulePath) {
    const std::size_t lastSeparator = modulePath.rfind('/');
    if (lastSeparator == std::string_view::npos)
        return {};
    return std::string(modulePath.substr(0, lastSeparator));
}

std::string quillmere::UserConfigFolder(const LocationFacts& facts) {
    return UserFolder(facts.xdgConfigHome, facts.home, ".config");
}

std::string quillmere::UserDataFolder(const LocationFacts& facts) {
    return UserFolder(facts.xdgDataHome, facts.home, ".local/share");
}

// A program folder under /usr never holds the user's settings, even if it is the user's.
bool quillmere::SettingsBesideProgram(const LocationFacts& facts) {
    return facts.programDirectoryIsUsers && !IsUnder(facts.programDirectory, "/usr");
}

FileLocations quillmere::DecideFileLocations(const LocationFacts& facts,
                                             std::string_view settingsName,
                                             std::string_view libraryName) {
    const std::string besideSettings = PathBeside(facts.programDirectory, settingsName);
    const std::string besideLibrary = PathBeside(facts.programDirectory, libraryName);
    const std::string config = UserConfigFolder(facts);
    const std::string data = UserDataFolder(facts);
    // With no user folder, the path beside the program stands in, so the result is never empty.
    const std::string userSettings =
        config.empty() ? besideSettings : PathBeside(config, settingsName);
    const std::string userLibrary = data.empty() ? besideLibrary : PathBeside(data, libraryName);

    FileLocations locations;
    if (SettingsBesideProgram(facts)) {
        locations.settingsRead = besideSettings;
        locations.settingsSave = besideSettings;
    } else {
        // The file beside the program is the system-wide default until the user saves.
        locations.settingsRead = facts.userSettingsExist ? userSettings : besideSettings;
        locations.settingsSave = userSettings;
    }
    locations.library = facts.userLibraryExists ? userLibrary : besideLibrary;
    // Once a user library exists it is the one read, so a new library written beside the program
    // would stay hidden behind it.
    locations.libraryTarget =
        facts.userLibraryExists || !SettingsBesideProgram(facts) ? userLibrary : besideLibrary;
    return locations;
}

std::string ProgramDirectory() {
    return ProgramDirectoryOf(ModuleFilePath());
}

std::string LibraryPath() {
    return Current().library;
}

std::string SettingsPath() {
    return Current().settingsRead;
}

std::string quillmere::SettingsSavePath() {
    return Current().settingsSave;
}

std::string quillmere::UserLibraryTarget() {
    return Current().libraryTarget;
}
