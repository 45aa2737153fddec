/*
 * Checks how pixel buffers are kept for reuse: once the last image using a buffer is gone,
 * RecycledPixelBytes counts the buffer, and the next image that fits takes it over. The kept
 * buffer outlives a test, so the tests that count bytes begin with ReleaseRecycledPixels.
 */
#include "toolkit/memory/PixelBuffers.h"

#include <gtest/gtest.h>

using namespace quillmere;

namespace {

TEST(PixelBuffers, TheLastReleasedBufferServesTheNextImageOfItsSizeOrLess) {
    ReleaseRecycledPixels();
    const uchar* first = nullptr;
    {
        QImage image = MakeRecyclableImage(401, 300, QImage::Format_RGB888);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.bytesPerLine() % 4, 0);
        EXPECT_GE(image.bytesPerLine(), 401 * 3);
        first = image.constBits();
        EXPECT_EQ(RecycledPixelBytes(), 0u);
    }
    // A row of 401 pixels takes 1203 bytes, padded to 1204, the next multiple of 4; 300 such rows
    // make 361200 bytes.
    EXPECT_GE(RecycledPixelBytes(), 300u * 1204u);

    QImage smaller = MakeRecyclableImage(100, 100, QImage::Format_Indexed8);
    EXPECT_EQ(smaller.constBits(), first);
    EXPECT_EQ(RecycledPixelBytes(), 0u);

    // Too small for the next one: a new buffer, and the old one is not kept twice.
    smaller = QImage();
    QImage larger = MakeRecyclableImage(2000, 2000, QImage::Format_RGB888);
    EXPECT_NE(larger.constBits(), nullptr);
    EXPECT_EQ(RecycledPixelBytes(), 0u);
    ReleaseRecycledPixels();
}

TEST(PixelBuffers, ACopyKeepsThePixelsAliveAndIntact) {
    ReleaseRecycledPixels();
    QImage copy;
    {
        QImage image = MakeRecyclableImage(64, 32, QImage::Format_RGB888);
        image.fill(QColor(10, 20, 30));
        copy = image;
    }
    // Copies of a QImage share their pixels, so the end of the first image alone must not give the
    // buffer up.
    EXPECT_EQ(RecycledPixelBytes(), 0u) << "a buffer still in use was handed out for reuse";
    QImage other = MakeRecyclableImage(64, 32, QImage::Format_RGB888);
    other.fill(Qt::white);
    EXPECT_NE(other.constBits(), copy.constBits());
    EXPECT_EQ(copy.pixelColor(63, 31), QColor(10, 20, 30));
    copy = QImage();
    other = QImage();
    EXPECT_GT(RecycledPixelBytes(), 0u);
    ReleaseRecycledPixels();
    EXPECT_EQ(RecycledPixelBytes(), 0u);
}

TEST(PixelBuffers, ImpossibleSizesGiveANullImage) {
    EXPECT_TRUE(MakeRecyclableImage(0, 10, QImage::Format_RGB888).isNull());
    EXPECT_TRUE(MakeRecyclableImage(10, -1, QImage::Format_RGB888).isNull());
}

} // namespace
