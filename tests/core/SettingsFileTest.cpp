#include "TempDir.h"
#include "data/Settings.h"
#include "toolkit/FileIO.h"

#include <gtest/gtest.h>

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

} // namespace
