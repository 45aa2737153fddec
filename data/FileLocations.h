#pragma once
// Where the two data files live, under the names in the program-wide ProductConstants (so only
// after the start-up step has made them). Computed anew on every call from what the system says
// now (see DecideFileLocations for the rule).
//
// In short: a program whose folder belongs to the running user and is writable (a per-user
// install, a build tree) keeps its settings beside itself. Any other (a system-wide install, or
// any install under /usr run by root) keeps them in $XDG_CONFIG_HOME/quillmere/ (default
// ~/.config/quillmere/), reading the file beside the program as the system-wide default until the
// user has a file of their own. The library is $XDG_DATA_HOME/quillmere/ (default
// ~/.local/share/quillmere/) when one is there, else the one beside the program.
#include <string>
#include <string_view>

namespace quillmere {

// The settings file that saves write; its folder may not exist yet (the save makes it).
std::string SettingsSavePath();
// Where a newly built library should be written for the running user so that the program loads
// it next: the user's data folder ($XDG_DATA_HOME/quillmere/<library name>) when a library is
// there already or when the program's folder is not the user's; otherwise beside the program.
// The folder may not exist yet: the caller creates it (MakeUserFolders,
// toolkit/files/UserFolders.h) and writes the file whole (WriteFileAtomically), so a running show
// never reads half a library.
std::string UserLibraryTarget();

// The directory part of a program path, without its trailing "/": "" for a path in the root
// directory or without any "/".
std::string ProgramDirectoryOf(std::string_view modulePath);

// What the location rule needs to know; gathered from the system anew by each of LibraryPath,
// SettingsPath, SettingsSavePath and UserLibraryTarget.
struct LocationFacts {
    std::string programDirectory;
    // The program's folder is owned by the effective user, who may write into it.
    bool programDirectoryIsUsers = false;
    std::string home;          // "" when unknown
    std::string xdgConfigHome; // the variables as set; "" when not set
    std::string xdgDataHome;
    // Whether the user's own files exist (in the folders that UserConfigFolder and UserDataFolder
    // name).
    bool userSettingsExist = false;
    bool userLibraryExists = false;
};

struct FileLocations {
    std::string settingsRead;
    std::string settingsSave;
    std::string library;
    std::string libraryTarget;
};

// $XDG_CONFIG_HOME/quillmere and $XDG_DATA_HOME/quillmere; a variable that is not set or not an
// absolute path counts as unset, and then the defaults under `home` apply (~/.config,
// ~/.local/share). "" when neither the variable nor the home folder is known.
std::string UserConfigFolder(const LocationFacts& facts);
std::string UserDataFolder(const LocationFacts& facts);

// Whether the settings live beside the program: its folder is the user's and not a system folder
// (nothing under /usr is written, not even by root, who owns it).
bool SettingsBesideProgram(const LocationFacts& facts);

// The whole rule, for files named `settingsName` and `libraryName`. Without a known user folder
// every path is the one beside the program.
FileLocations DecideFileLocations(const LocationFacts& facts, std::string_view settingsName,
                                  std::string_view libraryName);

} // namespace quillmere

std::string ProgramDirectory();
// The library that is loaded.
std::string LibraryPath();
// The settings file that is read.
std::string SettingsPath();
