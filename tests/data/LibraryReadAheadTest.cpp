// The read-ahead runs at most once per process: ctest runs each case in a process of its own.
#include "data/LibraryReadAhead.h"
#include "data/ImageLibrary.h"

#include "../support/TempDir.h"
#include "JpegFixtures.h"
#include "toolkit/FileIO.h"

#include <future>
#include <gtest/gtest.h>

using namespace quillmere;

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::vector<Bytes>& ThreePictures() {
    static const std::vector<Bytes> pictures{fixtures::Jpeg(40, 30), fixtures::Jpeg(50, 30),
                                             fixtures::Jpeg(60, 30, true)};
    return pictures;
}

class LibraryReadAhead : public ::testing::Test {
protected:
    void TearDown() override { FreeImageLibrary(); }
    TempDir folder;
    const std::string path = folder / "quillmere.cfl";
};

TEST_F(LibraryReadAhead, TheLoadAndThePaintTakeWhatIsExactlyTheirs) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    std::size_t laidOut = 0;
    StartLibraryReadAhead(path, [&laidOut](const LibraryLayout& layout) {
        laidOut = layout.entries.size();
        return 1;
    });
    EXPECT_TRUE(TakeLibraryReadAhead(folder / "other.cfl") == nullptr) << "another file";
    LoadImageLibraryFrom(path);
    ASSERT_EQ(ImageLibrary.imageCount, 3);
    const auto& images = *ImageLibrary.images;
    // A copy of the entry elsewhere in memory is not the entry.
    const Bytes copy(images[1].Bytes().begin(), images[1].Bytes().end());
    const QImage picture = TakePictureDecodedAhead(images[1].Bytes(), false);
    EXPECT_EQ(laidOut, 3u);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, DecodeJpeg(images[1].Bytes(), false));
    EXPECT_TRUE(TakePictureDecodedAhead(images[1].Bytes(), false).isNull()) << "taken once";
    EXPECT_TRUE(TakePictureDecodedAhead(copy, false).isNull());
    EXPECT_TRUE(TakeLibraryReadAhead(path) == nullptr) << "handed out once";
}

TEST_F(LibraryReadAhead, AnotherPictureOrOutputTakesNothingAndUsesItUp) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    StartLibraryReadAhead(path, [](const LibraryLayout&) { return 0; });
    LoadImageLibraryFrom(path);
    EXPECT_TRUE(HoldsPictureDecodedAhead());
    const auto& images = *ImageLibrary.images;
    EXPECT_TRUE(TakePictureDecodedAhead(images[2].Bytes(), false).isNull());
    EXPECT_FALSE(HoldsPictureDecodedAhead()) << "pixels nobody will take are freed";
    EXPECT_TRUE(TakePictureDecodedAhead(images[0].Bytes(), false).isNull())
        << "the first take used it up";
}

// A low-colour screen decodes its own palette picture: the colour one made ahead is freed.
TEST_F(LibraryReadAhead, ThePaletteOutputIsNeverTakenAndFreesThePicture) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    StartLibraryReadAhead(path, [](const LibraryLayout&) { return 0; });
    LoadImageLibraryFrom(path);
    EXPECT_TRUE(TakePictureDecodedAhead((*ImageLibrary.images)[0].Bytes(), true).isNull());
    EXPECT_FALSE(HoldsPictureDecodedAhead());
}

// A show that will not take it (nothing to show, or it closed first) stops the decode and frees it.
TEST_F(LibraryReadAhead, ADroppedPictureIsFreedAndNeverTaken) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    StartLibraryReadAhead(path, [](const LibraryLayout&) { return 0; });
    LoadImageLibraryFrom(path);
    EXPECT_TRUE(HoldsPictureDecodedAhead());
    DropPictureDecodedAhead();
    EXPECT_FALSE(HoldsPictureDecodedAhead());
    EXPECT_TRUE(TakePictureDecodedAhead((*ImageLibrary.images)[0].Bytes(), false).isNull());
}

TEST_F(LibraryReadAhead, AFileChangedSinceTheReadIsReadAgain) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    // The worker lays the file out only after its read: the file is replaced in between.
    std::promise<void> read;
    std::promise<void> replaced;
    StartLibraryReadAhead(path,
                          [&read, future = replaced.get_future().share()](const LibraryLayout&) {
                              read.set_value();
                              future.wait();
                              return 0;
                          });
    read.get_future().wait();
    const Bytes newer = fixtures::Library({fixtures::Jpeg(70, 20)});
    ASSERT_TRUE(WriteFileAtomically(path, newer));
    replaced.set_value();
    LoadImageLibraryFrom(path);
    ASSERT_EQ(ImageLibrary.imageCount, 1);
    EXPECT_EQ((*ImageLibrary.images)[0].Width(), 70);
    EXPECT_TRUE(TakePictureDecodedAhead((*ImageLibrary.images)[0].Bytes(), false).isNull());
}

TEST_F(LibraryReadAhead, NothingStartedGivesNothing) {
    ASSERT_TRUE(WriteFileAtomically(path, fixtures::Library(ThreePictures())));
    EXPECT_TRUE(TakeLibraryReadAhead(path) == nullptr);
    LoadImageLibraryFrom(path);
    EXPECT_TRUE(TakePictureDecodedAhead((*ImageLibrary.images)[0].Bytes(), false).isNull());
}

} // namespace
