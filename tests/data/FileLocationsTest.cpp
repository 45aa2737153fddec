/*
 * Checks where the settings and library files are looked for and where they are written. Three
 * layers are tested apart: cutting the directory out of a program path, the paths beside the
 * running executable, and the rule that picks locations from a set of facts. The rule's cases
 * describe the program folder, the home folder, the two variables and the user's existing files as
 * plain values, so they do not depend on the machine that runs them.
 */
#include "data/FileLocations.h"
#include "data/ProductConstants.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillmere;

namespace {

struct DirectoryCase {
    const char* modulePath;
    const char* directory;
};

class ProgramDirectoryTable : public testing::TestWithParam<DirectoryCase> {};

// The path is cut at its last "/", and that slash goes too. "/quillmere" therefore gives "", the
// same result as a bare file name, and a caller cannot tell the two apart.
TEST_P(ProgramDirectoryTable, DropsTheFileNameAndTrailingSeparator) {
    EXPECT_EQ(ProgramDirectoryOf(GetParam().modulePath), GetParam().directory);
}

// On Linux "\" and ":" are ordinary characters of a folder's name.
INSTANTIATE_TEST_SUITE_P(Examples, ProgramDirectoryTable,
                         testing::Values(DirectoryCase{"/home/ann/.local/lib/quillmere/quillmere",
                                                       "/home/ann/.local/lib/quillmere"},
                                         DirectoryCase{"/quillmere", ""},
                                         DirectoryCase{"/opt/x.y.z/saver.bin", "/opt/x.y.z"},
                                         DirectoryCase{"/opt/back\\slash/quillmere",
                                                       "/opt/back\\slash"},
                                         DirectoryCase{"/opt/q\\quillmere", "/opt"},
                                         DirectoryCase{"/C:/savers/x", "/C:/savers"},
                                         DirectoryCase{"quillmere", ""}, DirectoryCase{"", ""}));

TEST(FileLocations, DataFilesLieBesideTheRealProgramUnderTheProductsNames) {
    // The constants are empty until they are made, and the file names come from them, so this has
    // to precede the path calls.
    ProductConstants = MakeProductConstants();
    // On Linux this link names the running executable, here the test program itself. The expected
    // folder therefore follows the binary, whatever the current directory is.
    const std::string here = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(ProgramDirectory(), here);
    EXPECT_EQ(LibraryPath(), here + "/quillmere.cfl");
    EXPECT_EQ(SettingsPath(), here + "/quillmere.cfx");
}

// Reading and writing are expected separately because they can differ: on the first run of a
// system-wide program, settings are read beside the program but saved under the home folder.
// `library` and `libraryTarget` split in the same way.
struct RuleCase {
    const char* name;
    LocationFacts facts;
    const char* settingsRead;
    const char* settingsSave;
    const char* library;
    const char* libraryTarget;
};

class LocationRule : public testing::TestWithParam<RuleCase> {};

// Settings and library are decided independently. In RelativeXdgVariablesAreIgnored the user has
// settings but no library, so the settings are read from the home folder and the library from
// beside the program.
TEST_P(LocationRule, PicksTheFilesForThisUserAndProgram) {
    const FileLocations got = DecideFileLocations(GetParam().facts, "s.cfx", "l.cfl");
    EXPECT_EQ(got.settingsRead, GetParam().settingsRead);
    EXPECT_EQ(got.settingsSave, GetParam().settingsSave);
    EXPECT_EQ(got.library, GetParam().library);
    EXPECT_EQ(got.libraryTarget, GetParam().libraryTarget);
}

// Builds the facts by position, so the argument order must match the fields of LocationFacts; the
// compiler would not notice two swapped texts. `users` says that the program's folder belongs to
// the user, and the last two flags say that the user's own settings or library file exists. The
// defaults describe a user with a home folder, no variables set and no files yet.
LocationFacts Facts(const char* program, bool users, const char* home = "/home/ann",
                    const char* config = "", const char* data = "", bool userSettings = false,
                    bool userLibrary = false) {
    return {program, users, home, config, data, userSettings, userLibrary};
}

// Settings are saved beside the program when its folder is the user's and not under /usr, or when
// there is no home folder. Otherwise they go to "quillmere" in the config folder: "/cfg" is
// absolute and gives /cfg/quillmere/s.cfx, while "cfg" is relative and falls back to
// /home/ann/.config. A new library follows the same pattern with the data folder, except that an
// existing library of the user's is replaced where it lies, even in a per-user install.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocationRule,
    testing::Values(
        // A per-user install (or a build tree): everything beside the program.
        RuleCase{"PerUserInstall", Facts("/home/ann/.local/lib/quillmere", true),
                 "/home/ann/.local/lib/quillmere/s.cfx", "/home/ann/.local/lib/quillmere/s.cfx",
                 "/home/ann/.local/lib/quillmere/l.cfl", "/home/ann/.local/lib/quillmere/l.cfl"},
        // ... but a library of the user's own wins, and a new one replaces it.
        RuleCase{"PerUserInstallWithUserLibrary",
                 Facts("/home/ann/.local/lib/quillmere", true, "/home/ann", "", "", false, true),
                 "/home/ann/.local/lib/quillmere/s.cfx", "/home/ann/.local/lib/quillmere/s.cfx",
                 "/home/ann/.local/share/quillmere/l.cfl",
                 "/home/ann/.local/share/quillmere/l.cfl"},
        // Another user's program: the file beside it is the default until the user saves.
        RuleCase{"SystemWideFirstRun", Facts("/usr/local/lib/quillmere", false),
                 "/usr/local/lib/quillmere/s.cfx", "/home/ann/.config/quillmere/s.cfx",
                 "/usr/local/lib/quillmere/l.cfl", "/home/ann/.local/share/quillmere/l.cfl"},
        RuleCase{"SystemWideAfterASave",
                 Facts("/usr/local/lib/quillmere", false, "/home/ann", "", "", true, true),
                 "/home/ann/.config/quillmere/s.cfx", "/home/ann/.config/quillmere/s.cfx",
                 "/home/ann/.local/share/quillmere/l.cfl",
                 "/home/ann/.local/share/quillmere/l.cfl"},
        // The variables, when absolute, name the folders.
        RuleCase{"XdgVariables", Facts("/opt/q", false, "/home/ann", "/cfg", "/dat", true, true),
                 "/cfg/quillmere/s.cfx", "/cfg/quillmere/s.cfx", "/dat/quillmere/l.cfl",
                 "/dat/quillmere/l.cfl"},
        RuleCase{"RelativeXdgVariablesAreIgnored",
                 Facts("/opt/q", false, "/home/ann", "cfg", "dat", true, false),
                 "/home/ann/.config/quillmere/s.cfx", "/home/ann/.config/quillmere/s.cfx",
                 "/opt/q/l.cfl", "/home/ann/.local/share/quillmere/l.cfl"},
        // Root owns /usr and may write it, yet an installed program never writes there.
        RuleCase{"RootAndAProgramUnderUsr", Facts("/usr/lib/quillmere", true, "/root"),
                 "/usr/lib/quillmere/s.cfx", "/root/.config/quillmere/s.cfx",
                 "/usr/lib/quillmere/l.cfl", "/root/.local/share/quillmere/l.cfl"},
        RuleCase{"RootAndAProgramUnderUsrLocal", Facts("/usr/local/lib/quillmere", true, "/root"),
                 "/usr/local/lib/quillmere/s.cfx", "/root/.config/quillmere/s.cfx",
                 "/usr/local/lib/quillmere/l.cfl", "/root/.local/share/quillmere/l.cfl"},
        // A folder merely named like /usr is no system folder.
        RuleCase{"AFolderNamedLikeUsr", Facts("/usrdata/q", true, "/root"), "/usrdata/q/s.cfx",
                 "/usrdata/q/s.cfx", "/usrdata/q/l.cfl", "/usrdata/q/l.cfl"},
        // Without a home folder there is nowhere else: the save tries beside the program.
        RuleCase{"NoHomeFolder", Facts("/usr/lib/quillmere", false, ""), "/usr/lib/quillmere/s.cfx",
                 "/usr/lib/quillmere/s.cfx", "/usr/lib/quillmere/l.cfl",
                 "/usr/lib/quillmere/l.cfl"}),
    [](const testing::TestParamInfo<RuleCase>& param) { return param.param.name; });

} // namespace
