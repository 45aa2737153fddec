#include "../support/TempDir.h"
#include "data/Config.h"
#include "toolkit/files/FileIO.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillmere;

namespace {

SettingsRecord Defaults() {
    SettingsRecord r;
    ResetSettings(r, 46000);
    return r;
}

TEST(SettingsFile, MissingOrForeignFileLeavesTheRecord) {
    TempDir dir;
    SettingsRecord r = Defaults();
    LoadSettingsFrom(r, dir / "quillmere.cfx");
    EXPECT_EQ(r, Defaults());

    ASSERT_TRUE(
        WriteFileAtomically(dir / "foreign", std::vector<std::uint8_t>{2, 0, 0, 0, 0, 0, 0, 0}));
    LoadSettingsFrom(r, dir / "foreign");
    EXPECT_EQ(r, Defaults());
}

TEST(SettingsFile, SaveThenLoadGivesTheSameRecordAndSize) {
    TempDir dir;
    const std::string path = dir / "quillmere.cfx";
    SettingsRecord saved = Defaults();
    saved.intervalSeconds = 3;
    saved.imageEnabled[4] = 0;
    ASSERT_TRUE(SaveSettingsTo(saved, 12, path));
    EXPECT_EQ(std::filesystem::file_size(path), 72u);

    SettingsRecord loaded;
    ResetSettings(loaded, 1);
    LoadSettingsFrom(loaded, path);
    EXPECT_EQ(loaded, saved);
}

// The save writes as many image flags as its caller counts, also with the image store not loaded:
// a save that counted the store's images would write none once the store is freed.
TEST(SettingsFile, SaveWritesTheFlagCountItIsGiven) {
    ProductConstants = MakeProductConstants();
    ASSERT_FALSE(ImageLibrary.IsLoaded());
    ResetSettings(SaverSettings, 46000);
    SaverSettings.imageEnabled[1] = 0;
    for (const std::int32_t count : {0, 3, 1000}) {
        SaveSettings(count);
        const auto bytes = ReadWholeFile(SettingsPath());
        ASSERT_TRUE(bytes) << count;
        EXPECT_EQ(bytes->size(), std::size_t(60 + count)) << count;
        EXPECT_EQ(SettingsFileFlagCount(*bytes), count);
        if (count >= 3) {
            EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin() + 48, bytes->begin() + 51)),
                      (std::vector<std::uint8_t>{1, 0, 1}));
        }
    }
    std::remove(SettingsPath().c_str());
}

// A save that cannot be written anywhere says which file and why, and the record in memory stays
// what the next window (the preview) reads: the older file must not replace it. Runs in a child
// with the program's folder on a private tmpfs made read-only after the first save, and a home
// folder on it too, so that no file can be written (root could write anything else).
TEST(SettingsFile, AFailedSaveKeepsTheRecordInMemoryAndSaysWhy) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProductConstants = MakeProductConstants();
        const std::string folder = ProgramDirectory();
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            ::_exit(77);
        SettingsRecord older = Defaults();
        older.intervalSeconds = 5;
        if (!SaveSettingsTo(older, 1, SettingsPath()) ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            ::_exit(90);
        ::setenv("HOME", (folder + "/home").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");

        SaverSettings = Defaults();
        SaverSettings.intervalSeconds = 9;
        const SettingsSaveResult result = SaveSettings(1);
        const std::string expectedPath = folder + "/home/.config/quillmere/quillmere.cfx";
        if (result.error != EROFS || result.path != expectedPath)
            ::_exit(91);
        if (SettingsNotSavedText(result) !=
            "The settings could not be saved to \"" + expectedPath + "\": Read-only file system")
            ::_exit(92);
        LoadSettings();
        ::_exit(SaverSettings.intervalSeconds == 9 ? 0 : 93);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private tmpfs can be mounted here";
    EXPECT_NE(WEXITSTATUS(status), 90) << "the older file could not be set up";
    EXPECT_NE(WEXITSTATUS(status), 91) << "the save did not fail with EROFS at the user's file";
    EXPECT_NE(WEXITSTATUS(status), 92) << "the error text does not name the file and the reason";
    EXPECT_NE(WEXITSTATUS(status), 93) << "the older file replaced the record in memory";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
