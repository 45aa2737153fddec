/*
 * Checks that settings survive a save and a load, that an unusable file changes nothing, and how
 * the file's size follows from the flag count. The first two tests work on local records in a
 * temporary directory; the last goes through the global settings and the real settings path.
 */
#include "TempDir.h"
#include "data/Config.h"
#include "toolkit/FileIO.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

// The fixed second argument makes the results of two calls comparable.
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
    // 60 fixed bytes plus one for each of the 12 flags.
    EXPECT_EQ(std::filesystem::file_size(path), 72u);

    SettingsRecord loaded;
    // Reset with another number than the saved record, so a field that depends on it matches only
    // if the load restores it.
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
    // The sizes expected are 60, 63 and 1060 bytes.
    for (const std::int32_t count : {0, 3, 1000}) {
        SaveSettings(count);
        const auto bytes = ReadWholeFile(SettingsPath());
        ASSERT_TRUE(bytes) << count;
        EXPECT_EQ(bytes->size(), std::size_t(60 + count)) << count;
        EXPECT_EQ(SettingsFileFlagCount(*bytes), count);
        // The flags start at offset 48, and the cleared flag 1 shows as the middle byte.
        if (count >= 3) {
            EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin() + 48, bytes->begin() + 51)),
                      (std::vector<std::uint8_t>{1, 0, 1}));
        }
    }
    // This file lies outside any temporary directory, so it has to be removed by hand.
    std::remove(SettingsPath().c_str());
}

} // namespace
