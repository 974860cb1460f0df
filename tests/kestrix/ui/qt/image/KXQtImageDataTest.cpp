/*
 * Exercises the Qt picture buffer: creating it, writing pixels at a cursor, refusing bad sizes and
 * copying one picture into another. Pixels go in through the buffer's own calls and are read back
 * from the QImage it holds. That image is null until init or setImage succeeds, so tests establish
 * a picture before they read pixels.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "KXQtImageData.h"

namespace {

// Dereferences image() unchecked, so call it only once data holds a picture.
QRgb at(const KXQtImageData &data, int x, int y) {
    return data.image()->pixel(x, y);
}

} // namespace

TEST(KXQtImageDataTest, MakesRGBPictures) {
    KXQtImageData data;
    EXPECT_EQ(data.width(), 0);
    EXPECT_EQ(data.height(), 0);
    EXPECT_EQ(data.image(), nullptr);

    data.init(3, 2);
    ASSERT_NE(data.image(), nullptr);
    EXPECT_EQ(data.width(), 3);
    EXPECT_EQ(data.height(), 2);
    EXPECT_EQ(data.image()->format(), QImage::Format_RGB32);

    data.setPosition(1, 1);
    data.setPixel(0x12, 0x34, 0x56);
    EXPECT_EQ(at(data, 1, 1), 0xFF123456u);
    // The cursor stays: a second pixel overwrites the first.
    data.setPixel(0xAB, 0xCD, 0xEF);
    EXPECT_EQ(at(data, 1, 1), 0xFFABCDEFu);
    data.moveX(1);
    data.moveY(-1);
    data.setPixel(1, 2, 3);
    // From (1, 1), moving by +1 and -1 lands on (2, 0).
    EXPECT_EQ(at(data, 2, 0), 0xFF010203u);

    // A new picture keeps the cursor.
    data.init(4, 4);
    data.setPixel(9, 9, 9);
    EXPECT_EQ(at(data, 2, 0), 0xFF090909u);
}

TEST(KXQtImageDataTest, IgnoresPixelsOutsideThePicture) {
    KXQtImageData data;
    data.setPixel(1, 1, 1); // no picture yet
    data.init(2, 2);
    const QImage before = *data.image();
    // Valid coordinates are 0 and 1, so the first four points lie just past one edge each.
    for (const QPoint &point :
         {QPoint(-1, 0), QPoint(0, -1), QPoint(2, 0), QPoint(0, 2), QPoint(1000000, 1000000)}) {
        data.setPosition(point.x(), point.y());
        data.setPixel(0, 0, 0);
    }
    EXPECT_EQ(*data.image(), before);
}

// A size beyond the bound, or not positive, makes no picture at all.
TEST(KXQtImageDataTest, RefusesSizesOutOfBounds) {
    const QSize sizes[] = {QSize(-1, 5),      QSize(5, -1),        QSize(0, 5),         QSize(5, 0),
                           QSize(5000, 4000), QSize(65535, 65535), QSize(0x7FFFFFFF, 1)};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(size.width());
        KXQtImageData data;
        // Starting from a good picture shows that a refused init drops it instead of leaving it in
        // place.
        data.init(3, 3);
        data.init(size.width(), size.height());
        EXPECT_EQ(data.image(), nullptr);
        EXPECT_EQ(data.width(), 0);
        EXPECT_EQ(data.height(), 0);
    }
    KXQtImageData data;
    EXPECT_FALSE(data.setImage(QImage()));
    // At one bit a pixel this takes only about 2 MB, so it is refused for its dimensions: 4097 x
    // 4096 is 16,781,312 pixels.
    EXPECT_FALSE(data.setImage(QImage(4097, 4096, QImage::Format_Mono)));
    EXPECT_EQ(data.image(), nullptr);
}

TEST(KXQtImageDataTest, CopiesPicturesInPlace) {
    KXQtImageData piece;
    piece.init(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            piece.setPosition(x, y);
            piece.setPixel(0xFF, 0, 0);
        }
    }
    KXQtImageData target;
    target.init(5, 4);
    // The 2 x 2 piece covers columns 3 to 4 and rows 2 to 3, exactly the bottom right corner of
    // the 5 x 4 target.
    target.copyFrom(piece, 3, 2);
    EXPECT_EQ(at(target, 3, 2), 0xFFFF0000u);
    EXPECT_EQ(at(target, 4, 3), 0xFFFF0000u);
    // The neighbours to the left and above keep the white that init gave them.
    EXPECT_EQ(at(target, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(at(target, 3, 1), 0xFFFFFFFFu);

    // Nothing happens without both pictures.
    KXQtImageData empty;
    const QImage before = *target.image();
    target.copyFrom(empty, 0, 0);
    EXPECT_EQ(*target.image(), before);
    empty.copyFrom(piece, 0, 0);
    EXPECT_EQ(empty.image(), nullptr);
}

// Pictures the toolkit decoded may be indexed; pixels can still be set.
TEST(KXQtImageDataTest, WritesIntoDecodedIndexedPictures) {
    QImage mono(3, 1, QImage::Format_Mono);
    mono.fill(0);
    KXQtImageData data;
    ASSERT_TRUE(data.setImage(mono));
    const QRgb first = at(data, 0, 0);
    data.setPosition(2, 0);
    data.setPixel(0x10, 0x20, 0x30);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(at(data, 2, 0) & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(at(data, 0, 0), first);

    KXQtImageData target;
    ASSERT_TRUE(target.setImage(mono));
    // The target starts out indexed too, so the copy must carry over a colour written after
    // decoding.
    target.copyFrom(data, 0, 0);
    EXPECT_EQ(at(target, 2, 0) & 0xFFFFFF, 0x102030u);
}
