/*
 * Writes image library files into a temporary folder, loads them into the shared ImageLibrary
 * store and checks what the store then holds. The fixture helpers build well-formed files, and the
 * tests damage them by overwriting words or cutting bytes off. The store outlives each test, so a
 * test that loads twice frees it in between, and the fixture frees it at the end. A load either
 * fills the store completely or raises a ToolkitError and leaves it not loaded.
 */
#include "data/ImageLibrary.h"

#include "JpegFixtures.h"
#include "toolkit/ToolkitError.h"
#include "toolkit/files/FileIO.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace quillmere;

namespace {

namespace fs = std::filesystem;

class ImageLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("quillmere-library-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
        path = (folder / "quillmere.cfl").string();
    }
    // Also runs after tests that freed the store themselves or whose load failed, so freeing a
    // store that is not loaded has to be harmless.
    void TearDown() override {
        FreeImageLibrary();
        fs::remove_all(folder);
    }
    void Write(const std::vector<std::uint8_t>& bytes) const {
        // A failed ASSERT leaves only this helper, not the test that called it; it also requires
        // the helper to return void.
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
    }
    // The message of the ToolkitError that the load raises; the store must stay not loaded.
    std::string LoadError() const {
        try {
            LoadImageLibraryFrom(path);
        } catch (const ToolkitError& error) {
            EXPECT_FALSE(ImageLibrary.IsLoaded());
            EXPECT_EQ(ImageLibrary.imageCount, 0);
            return error.what();
        }
        // Reached when nothing was thrown. No expected message equals this word, so a load that
        // wrongly succeeds fails the comparison.
        return "loaded";
    }

    fs::path folder;
    std::string path;
};

TEST_F(ImageLibraryTest, LoadsEveryEntryInOrderSharingOneBuffer) {
    const auto a = fixtures::Jpeg(30, 20), b = fixtures::Jpeg(12, 40, true, true);
    auto file = fixtures::Library({a, b});
    fixtures::PutWord(file, 0, 0xDEADBEEF); // leading words and trailing bytes do not matter
    fixtures::PutWord(file, 4, 0x80000000);
    file.insert(file.end(), {0x00, 0x11, 0x22});
    Write(file);

    LoadImageLibraryFrom(path);
    ASSERT_TRUE(ImageLibrary.IsLoaded());
    ASSERT_EQ(ImageLibrary.imageCount, 2);
    // Refers into the store, so it must not be used after FreeImageLibrary below.
    const auto& images = *ImageLibrary.images;
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].Width(), 30);
    EXPECT_EQ(images[1].Height(), 40);
    EXPECT_TRUE(images[1].IsGreyscale());
    EXPECT_TRUE(images[1].IsProgressive());
    // Loading reads the headers for size and kind but makes no bitmap.
    EXPECT_FALSE(images[0].HasBitmap());
    // The second entry starts at the very byte where the first one ends, which holds only if both
    // point into one buffer.
    EXPECT_EQ(images[0].Bytes().data() + a.size(), images[1].Bytes().data());
    EXPECT_TRUE(std::equal(b.begin(), b.end(), images[1].Bytes().begin()));

    FreeImageLibrary();
    EXPECT_FALSE(ImageLibrary.IsLoaded());
    EXPECT_EQ(ImageLibrary.imageCount, 0);
}

// The entry sets the decode mode once; the windows load and free the store many times after.
TEST_F(ImageLibraryTest, DecodeModeOutlivesLoadsFailuresAndFrees) {
    ImageLibrary.lowColourScreen = true;
    Write(fixtures::Library({fixtures::Jpeg(8, 8)}));
    LoadImageLibraryFrom(path);
    EXPECT_TRUE(ImageLibrary.lowColourScreen);
    FreeImageLibrary();
    EXPECT_TRUE(ImageLibrary.lowColourScreen);
    Write({1, 2, 3}); // damaged: the load fails
    EXPECT_NE(LoadError(), "loaded");
    EXPECT_TRUE(ImageLibrary.lowColourScreen);
    // Has to be put back by hand: as shown above, freeing the store keeps the flag, so it would
    // leak into later tests.
    ImageLibrary.lowColourScreen = false;
}

TEST_F(ImageLibraryTest, AThousandEntriesLoadInFull) {
    const auto tiny = fixtures::Jpeg(8, 8);
    // 1000 is the highest count a file may claim; 1001 is refused in the damaged files below.
    Write(fixtures::Library(std::vector<std::vector<std::uint8_t>>(1000, tiny)));
    LoadImageLibraryFrom(path);
    EXPECT_EQ(ImageLibrary.imageCount, 1000);
    EXPECT_EQ(ImageLibrary.images->size(), 1000u);
    EXPECT_EQ(ImageLibrary.images->back().Width(), 8);
}

TEST_F(ImageLibraryTest, CountZeroAndAMissingFileGiveALoadedEmptyStore) {
    Write(fixtures::Library({}));
    LoadImageLibraryFrom(path);
    EXPECT_TRUE(ImageLibrary.IsLoaded());
    EXPECT_EQ(ImageLibrary.imageCount, 0);
    EXPECT_TRUE(ImageLibrary.images->empty());
    FreeImageLibrary();

    // A missing file counts as an empty library, unlike a path that exists but cannot be read,
    // which is an error.
    LoadImageLibraryFrom((folder / "absent.cfl").string());
    EXPECT_TRUE(ImageLibrary.IsLoaded());
    EXPECT_EQ(ImageLibrary.imageCount, 0);
}

// An entry of no bytes is not treated as a broken JPEG. It keeps its place, so the entries after
// it keep their index.
TEST_F(ImageLibraryTest, EmptyEntryLoadsAsZeroByZero) {
    Write(fixtures::Library({fixtures::Jpeg(8, 8), {}, fixtures::Jpeg(9, 9)}));
    LoadImageLibraryFrom(path);
    ASSERT_EQ(ImageLibrary.imageCount, 3);
    EXPECT_EQ((*ImageLibrary.images)[1].Width(), 0);
    EXPECT_EQ((*ImageLibrary.images)[1].Height(), 0);
    EXPECT_EQ((*ImageLibrary.images)[2].Width(), 9);
}

// One bad entry fails the whole load; LoadError checks that the good entry before it is not left
// in the store.
TEST_F(ImageLibraryTest, EntryWithoutStartOfImageStopsTheLoad) {
    Write(fixtures::Library({fixtures::Jpeg(8, 8), {'n', 'o', 't', ' ', 'J', 'P', 'E', 'G'}}));
    EXPECT_EQ(LoadError(), "JPEG error #53");
}

TEST_F(ImageLibraryTest, DamagedFilesAreRefusedNamingFileAndPlace) {
    const auto good = fixtures::Library({fixtures::Jpeg(8, 8), fixtures::Jpeg(8, 8)});
    auto countTooHigh = good;
    fixtures::PutWord(countTooHigh, 8, 1001);
    auto countNegative = good;
    // The count is read as a signed word, so all bits set means -1.
    fixtures::PutWord(countNegative, 8, 0xFFFFFFFF);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        const char* where;
    };
    // The count sits at offset 8, so 10 bytes end in the middle of it, and 17 bytes end in the
    // length table after it. Dropping the last byte leaves the second entry one byte short; the
    // message gives both its index from 0 and its number from 1.
    const std::vector<Case> cases = {
        {"ends in the count", {good.begin(), good.begin() + 10}, "before the image count"},
        {"ends in the length table", {good.begin(), good.begin() + 17}, "inside the length table"},
        {"ends in an entry", {good.begin(), good.end() - 1}, "entry 1 (Image #2) needs"},
        {"count above 1000", countTooHigh, "image count 1001 is outside 0 to 1000"},
        {"count below 0", countNegative, "image count -1 is outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file);
        const std::string message = LoadError();
        EXPECT_NE(message.find("The image library " + path + " is damaged: "), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
    }
}

TEST_F(ImageLibraryTest, UnreadableFileIsRefused) {
    // A folder at the library's path passes a check for existence but fails to be read.
    fs::create_directories(path); // exists, but cannot be read as a file
    EXPECT_EQ(LoadError(), "The image library " + path + " cannot be read");
}

TEST_F(ImageLibraryTest, FailedLoadAfterAGoodOneLeavesNothingBehind) {
    Write(fixtures::Library({fixtures::Jpeg(8, 8)}));
    LoadImageLibraryFrom(path);
    FreeImageLibrary();
    // The first entry is good, so the load fails only after it has already accepted something.
    Write(fixtures::Library({fixtures::Jpeg(8, 8), {0, 1, 2}}));
    EXPECT_EQ(LoadError(), "JPEG error #53");
}

} // namespace
