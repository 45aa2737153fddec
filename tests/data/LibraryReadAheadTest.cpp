// The read-ahead runs at most once per process: ctest runs each case in a process of its own.
#include "data/LibraryReadAhead.h"
#include "data/ImageLibrary.h"
#include "data/LibraryReadAheadReader.h"

#include "../support/TempDir.h"
#include "JpegFixtures.h"
#include "toolkit/files/FileIO.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Built at the first call and kept. The widths 40, 50 and 60 differ, so a loaded entry can be told
// by its width.
const std::vector<Bytes>& ThreePictures() {
    static const std::vector<Bytes> pictures{fixtures::Jpeg(40, 30), fixtures::Jpeg(50, 30),
                                             fixtures::Jpeg(60, 30, true)};
    return pictures;
}

class LibraryReadAhead : public ::testing::Test {
protected:
    void TearDown() override { FreeImageLibrary(); }
    TempDir folder;
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // one uses it.
    const std::string path = folder / "quillmere.cfl";
};

TEST_F(LibraryReadAhead, TheLoadTakesWhatIsExactlyItsOwn) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    StartLibraryReadAhead(path);
    EXPECT_TRUE(TakeLibraryReadAhead(folder / "other.cfl") == nullptr) << "another file";
    LoadImageLibraryFrom(path);
    ASSERT_EQ(ImageLibrary.imageCount, 3);
    EXPECT_EQ((*ImageLibrary.images)[1].Width(), 50);
    EXPECT_FALSE((*ImageLibrary.images)[1].HasBitmap()) << "nothing is decoded ahead";
    EXPECT_TRUE(TakeLibraryReadAhead(path) == nullptr) << "handed out once";
}

TEST_F(LibraryReadAhead, AFileChangedSinceTheReadIsReadAgain) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    // The file is replaced after the worker's read, before the load takes it.
    const Bytes newer = fixtures::Library({fixtures::Jpeg(70, 20)});
    bool replaced = false;
    // Set before the start, so that the worker uses it. It returns the three old pictures but
    // leaves a file with one new picture on disk, so what was read ahead no longer matches the
    // file.
    UseLibraryReadAheadReader([&](const std::string& file) {
        LibraryFileRead read = ReadLibraryFileSteadily(file);
        replaced = WriteFileAtomically(file, newer);
        return read;
    });
    StartLibraryReadAhead(path);
    LoadImageLibraryFrom(path);
    // True only if the reader above ran; otherwise the load could have read the new file without
    // ever meeting an outdated read-ahead.
    ASSERT_TRUE(replaced);
    ASSERT_EQ(ImageLibrary.imageCount, 1);
    EXPECT_EQ((*ImageLibrary.images)[0].Width(), 70);
}

TEST_F(LibraryReadAhead, NothingStartedGivesNothing) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    EXPECT_TRUE(TakeLibraryReadAhead(path) == nullptr);
    LoadImageLibraryFrom(path);
    EXPECT_EQ(ImageLibrary.imageCount, 3);
}

} // namespace
