#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPoint>

#include <algorithm>
#include <cstring>
#include <memory>

#include "../../../core/image/ImageFixtures.h"
#include "HostilePictures.h"
#include "KXBase64EncodedImage.h"
#include "KXMemoryInputStream.h"
#include "KXMultiImage.h"
#include "KXQtImageData.h"
#include "KXQtImageManager.h"
#include "KXStreamImage.h"

using imagetest::Picture;

namespace {

class MemoryImage : public KXStreamImage {
public:
    MemoryImage(const std::string &mimeType, const std::string &bytes)
        : KXStreamImage(mimeType, 0, 0), myBytes(bytes) {}
    KXSharedPtr<KXInputStream> inputStream() const override {
        return KXSharedPtr<KXInputStream>(new KXMemoryInputStream(myBytes));
    }

private:
    const std::string myBytes;
};

// The toolkit picture as 0xRRGGBB values; every pixel must be opaque.
Picture toPicture(const KXSharedPtr<KXImageData> &data) {
    Picture picture;
    const QImage *image = static_cast<const KXQtImageData &>(*data).image();
    if (image == nullptr) {
        picture.width = data->width();
        picture.height = data->height();
        return picture;
    }
    picture.width = image->width();
    picture.height = image->height();
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QRgb rgb = image->pixel(x, y);
            EXPECT_EQ(qAlpha(rgb), 255);
            picture.pixels.push_back(rgb & 0xFFFFFF);
        }
    }
    return picture;
}

class Grid : public KXMultiImage {
public:
    unsigned rows() const override { return 2; }
    unsigned columns() const override { return 2; }
    KXSharedPtr<KXImage> subImage(unsigned row, unsigned column) const override {
        // A 10 x 10 Palm bitmap of one grey a piece: 215 + row * 2 + column.
        std::string bitmap = {0, 10, 0, 10, 0, 10, 0, 0, 8, 1, 0, 0, 0, 0, 0, 0};
        bitmap.append(100, static_cast<char>(215 + row * 2 + column));
        return KXSharedPtr<KXImage>(new MemoryImage("image/palm", bitmap));
    }
};

class KXQtImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        KXImageManager::deleteInstance();
        ASSERT_TRUE(KXImageManager::installInstance(new KXQtImageManager()));
    }
    void TearDown() override { KXImageManager::deleteInstance(); }

    static KXImageManager &manager() { return KXImageManager::Instance(); }
};

} // namespace

// The whole path: bytes from a stream, the Palm decoder, toolkit pixels.
TEST_F(KXQtImageManagerTest, DecodesPalmBitmapsLikePalmtopnm) {
    for (const std::string &name : imagetest::palmFixtures()) {
        SCOPED_TRACE(name);
        MemoryImage image("image/palm", imagetest::readFixture(name + ".palm"));
        KXSharedPtr<KXImageData> data = manager().imageData(image);
        ASSERT_FALSE(data.isNull());
        EXPECT_EQ(toPicture(data),
                  imagetest::readPnm(imagetest::readFixture(name + ".expected.pnm")));
        EXPECT_TRUE(image.isValid());
    }
}

TEST_F(KXQtImageManagerTest, DecodesBase64PicturesWithTheToolkit) {
    KXBase64EncodedImage image("image/png");
    image.addData(std::vector<std::string>{imagetest::readFixture("color.png.b64")});
    KXSharedPtr<KXImageData> data = manager().imageData(image);
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(toPicture(data), imagetest::readPnm(imagetest::readFixture("color.ppm")));
}

// "image/palm" is matched exactly; the toolkit cannot read a Palm bitmap.
TEST_F(KXQtImageManagerTest, OtherTypesGoToTheToolkit) {
    const std::string bitmap = imagetest::readFixture("depth8.palm");
    EXPECT_FALSE(manager().imageData(MemoryImage("image/palm", bitmap)).isNull());
    EXPECT_TRUE(manager().imageData(MemoryImage("Image/Palm", bitmap)).isNull());
    EXPECT_FALSE(MemoryImage("IMAGE/PALM", bitmap).isValid());
    EXPECT_TRUE(manager().imageData(MemoryImage("image/png", "no picture here")).isNull());
}

TEST_F(KXQtImageManagerTest, ConvertingDirectlyDropsTheOldPicture) {
    KXSharedPtr<KXImageData> data = manager().createData();
    data->init(4, 4);
    EXPECT_FALSE(manager().convertImageDirect("no picture here", *data));
    EXPECT_EQ(data->width(), 0);
    EXPECT_EQ(data->height(), 0);
}

// A small file may claim a huge picture: its size is read first and the
// picture refused before the toolkit allocates it.
TEST_F(KXQtImageManagerTest, RefusesPicturesLargerThanAnyPicture) {
    const std::string png = imagetest::readFixture("huge-5000x4000.png");
    ASSERT_LT(png.size(), 20000u);
    KXSharedPtr<KXImageData> data = manager().createData();
    EXPECT_FALSE(manager().convertImageDirect(png, *data));
    EXPECT_EQ(data->width(), 0);
    EXPECT_TRUE(manager().imageData(MemoryImage("image/png", png)).isNull());
}

TEST_F(KXQtImageManagerTest, AssemblesAGrid) {
    Grid grid;
    EXPECT_TRUE(grid.isValid());
    KXSharedPtr<KXImageData> data = manager().imageData(grid);
    ASSERT_FALSE(data.isNull());
    const Picture picture = toPicture(data);
    ASSERT_EQ(picture.width, 20);
    ASSERT_EQ(picture.height, 20);
    auto pixel = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y) * 20 + x]; };
    EXPECT_EQ(pixel(0, 0), 0x111111u);
    EXPECT_EQ(pixel(9, 9), 0x111111u);
    EXPECT_EQ(pixel(10, 0), 0x222222u);
    EXPECT_EQ(pixel(0, 10), 0x444444u);
    EXPECT_EQ(pixel(19, 19), 0x555555u);
}

// A book's picture above the budget is shown reduced: by its decoder while
// it decodes (a sequential JPEG), or after a whole decode when that fits
// the decoder's memory budget (a true PNG of 2500 x 2000, 5 Mpixels, shown
// at sqrt(2492 * 1844 / 5e6) of each side); the claims of a few hundred
// bytes to 30,000 pixels a side are refused.
TEST_F(KXQtImageManagerTest, ReducesOrRefusesPicturesAboveTheBudget) {
    const struct {
        const char *what;
        QByteArray bytes;
        QSize shown;
    } cases[] = {
        {"a JPEG claiming 8000 x 6000", hostile::jpeg(QSize(8000, 6000)), QSize(2000, 1500)},
        {"a true PNG of 2500 x 2000", hostile::written(hostile::grey(QSize(2500, 2000)), "png"),
         QSize(2396, 1917)},
        {"a JPEG claiming 30000 x 30000", hostile::jpeg(QSize(30000, 30000)), QSize()},
        {"a progressive JPEG claiming 30000 x 30000", hostile::jpeg(QSize(30000, 30000), true),
         QSize()},
        {"a PNG claiming 20000 x 20000", hostile::png(QSize(20000, 20000)), QSize()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes(c.bytes.constData(), static_cast<std::size_t>(c.bytes.size()));
        KXSharedPtr<KXImageData> data = manager().imageData(MemoryImage("image/auto", bytes));
        EXPECT_EQ(data.isNull() ? QSize() : QSize(data->width(), data->height()), c.shown);
    }
}

namespace {

// A picture with a pattern a wrong decode or a wrong scale would show.
QImage pattern(const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
        }
    }
    return image;
}

std::string toString(const QByteArray &bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// What the toolkit's own reader makes of the bytes, at the size asked.
Picture toolkitPicture(const QByteArray &bytes, const QSize &scaled) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (scaled.isValid()) {
        reader.setScaledSize(scaled);
    }
    KXSharedPtr<KXImageData> data(new KXQtImageData());
    static_cast<KXQtImageData &>(*data).setImage(reader.read());
    return toPicture(data);
}

// The toolkit's picture at its own size, then reduced smoothly to size.
Picture toolkitReducedPicture(const QByteArray &bytes, const QSize &size) {
    KXSharedPtr<KXImageData> data(new KXQtImageData());
    static_cast<KXQtImageData &>(*data).setImage(
        QImage::fromData(bytes).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return toPicture(data);
}

} // namespace

// A page is laid out, and its pages counted, from the pictures' sizes alone:
// the size a picture will be shown at is read from its header (its own, or
// for a sequential JPEG past the budget the largest n/8 of it that fits),
// and its pixels, when they are first asked for, are the toolkit's decode at
// exactly that size.
TEST_F(KXQtImageManagerTest, MeasuresFromTheHeaderAndDecodesTheSamePixelsWhenAsked) {
    const struct {
        const char *what;
        QByteArray bytes;
        QSize shown;
        // Decoded at its own size and reduced after, not by the decoder.
        bool reducedAfter;
    } cases[] = {
        {"a JPEG of 300 x 200", hostile::written(pattern(QSize(300, 200)), "jpeg"), QSize(300, 200),
         false},
        {"a progressive JPEG of 120 x 90", hostile::written(pattern(QSize(120, 90)), "jpeg", true),
         QSize(120, 90), false},
        {"a PNG of 33 x 17", hostile::written(pattern(QSize(33, 17)), "png"), QSize(33, 17), false},
        {"a BMP of 20 x 30", hostile::written(pattern(QSize(20, 30)), "bmp"), QSize(20, 30), false},
        {"a GIF of one pixel on a 5 x 4 screen", hostile::gif(QSize(5, 4)), QSize(5, 4), false},
        // 3000 x 2000 is 6 Mpixels; 7/8 of each side, 2625 x 1750, fits.
        {"a sequential JPEG of 3000 x 2000", hostile::written(pattern(QSize(3000, 2000)), "jpeg"),
         QSize(2625, 1750), false},
        // Decoded whole within the book budget and reduced after to the
        // same 2625 x 1750: measured at the reduced size, and decoded with
        // the same allowance when drawn.
        {"a PNG of 3000 x 2000", hostile::written(pattern(QSize(3000, 2000)), "png"),
         QSize(2625, 1750), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KXSharedPtr<KXImageData> data =
            manager().imageData(MemoryImage("image/auto", toString(c.bytes)));
        ASSERT_FALSE(data.isNull());
        EXPECT_EQ(QSize(data->width(), data->height()), c.shown);
        const QSize scaled = c.shown == QSize(2625, 1750) ? c.shown : QSize();
        const Picture expected = c.reducedAfter ? toolkitReducedPicture(c.bytes, c.shown)
                                                : toolkitPicture(c.bytes, scaled);
        ASSERT_EQ(QSize(expected.width, expected.height), c.shown);
        EXPECT_TRUE(toPicture(data) == expected);
        EXPECT_EQ(QSize(data->width(), data->height()), c.shown);
    }
}

// A picture whose header is sound and whose pixels are not is measured
// without being decoded, so the page keeps its box: the box stays the same
// size once a paint has found the pixels missing (a page laid out again
// must not move), nothing is drawn in it, and the image is not valid.
TEST_F(KXQtImageManagerTest, APictureDamagedPastItsHeaderKeepsItsBoxAndDrawsNothing) {
    QByteArray png = hostile::written(pattern(QSize(40, 30)), "png");
    const int idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    // The compressed pixels made garbage, their chunk's length and place
    // unchanged (the reader's check that chunks lie within the file passes).
    for (int at = idat + 4; at < idat + 24 && at < png.size() - 12; ++at) {
        png[at] = static_cast<char>(0xA5 ^ at);
    }
    ASSERT_TRUE(QImage::fromData(png).isNull());
    const MemoryImage image("image/png", toString(png));
    KXSharedPtr<KXImageData> data = manager().imageData(image);
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(QSize(data->width(), data->height()), QSize(40, 30));
    EXPECT_EQ(static_cast<const KXQtImageData &>(*data).image(), nullptr);
    EXPECT_FALSE(data->decode());
    EXPECT_EQ(QSize(data->width(), data->height()), QSize(40, 30));
    EXPECT_FALSE(image.isValid());
}

// The pieces of a grid are measured first and decoded only when they are
// drawn into the whole.
TEST_F(KXQtImageManagerTest, AssemblesAGridOfToolkitPictures) {
    class PngGrid : public KXMultiImage {
    public:
        unsigned rows() const override { return 1; }
        unsigned columns() const override { return 2; }
        KXSharedPtr<KXImage> subImage(unsigned, unsigned column) const override {
            QImage piece(6, 4, QImage::Format_RGB32);
            piece.fill(column == 0 ? 0xFF204060u : 0xFFA0C0E0u);
            return KXSharedPtr<KXImage>(
                new MemoryImage("image/png", toString(hostile::written(piece, "png"))));
        }
    };
    PngGrid grid;
    KXSharedPtr<KXImageData> data = manager().imageData(grid);
    ASSERT_FALSE(data.isNull());
    const Picture picture = toPicture(data);
    ASSERT_EQ(picture.width, 12);
    ASSERT_EQ(picture.height, 4);
    EXPECT_EQ(picture.pixels[0], 0x204060u);
    EXPECT_EQ(picture.pixels[5], 0x204060u);
    EXPECT_EQ(picture.pixels[6], 0xA0C0E0u);
    EXPECT_EQ(picture.pixels[3 * 12 + 11], 0xA0C0E0u);
}

namespace {

// A stream over bytes in memory that adds what is read from it to a count
// shared by every stream of the same picture.
class CountingStream : public KXMemoryInputStream {
public:
    CountingStream(const std::string &bytes, const std::shared_ptr<std::size_t> &read)
        : KXMemoryInputStream(bytes), myRead(read) {}
    std::size_t read(char *buffer, std::size_t maxSize) override {
        const std::size_t count = KXMemoryInputStream::read(buffer, maxSize);
        *myRead += count;
        return count;
    }

private:
    const std::shared_ptr<std::size_t> myRead;
};

// A picture in a book that can be read again on its own, as a file or an
// archive member can.
class CountingImage : public KXStreamImage {
public:
    CountingImage(const std::string &bytes, const std::shared_ptr<std::size_t> &read)
        : KXStreamImage("image/auto", 0, 0), myBytes(bytes), myRead(read) {}
    KXSharedPtr<KXInputStream> inputStream() const override {
        return KXSharedPtr<KXInputStream>(new CountingStream(myBytes, myRead));
    }
    KXSharedPtr<KXSingleImage> copy() const override {
        return KXSharedPtr<KXSingleImage>(new CountingImage(myBytes, myRead));
    }

private:
    const std::string myBytes;
    const std::shared_ptr<std::size_t> myRead;
};

QImage noise(const QSize &size) {
    QImage image(size, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1103515245u + 12345u;
            image.setPixel(x, y, state >> 8);
        }
    }
    return image;
}

// A JPEG with two comments of 64 KB before its frame header.
QByteArray jpegWithLongComments(const QByteArray &jpeg) {
    QByteArray comment("\xff\xfe\xff\xff", 4);
    comment.append(QByteArray(0xFFFF - 2, 'c'));
    return jpeg.left(2) + comment + comment + jpeg.mid(2);
}

} // namespace

// A book's picture that can be read again is measured from its first
// KXImageManager::HeaderBytes alone, not read (or inflated) whole, when its
// size is found there (a PNG's chunks past the head are checked when it is
// decoded); where it is not (a frame header behind long comments), no more
// than KXImageManager::MeasureBytes are read for it, and a picture whose
// size is not within them is refused, never read whole. Its pixels, read
// again when first asked for, are the toolkit's: the whole picture's, also
// of one longer than the bytes read to measure it.
TEST_F(KXQtImageManagerTest, MeasuresFromTheFirstBytesWhereTheSizeIsThere) {
    const std::size_t head = KXImageManager::HeaderBytes;
    const QByteArray small = hostile::written(noise(QSize(64, 48)), "jpeg");
    QByteArray farFrame = small;
    for (int i = 0; i < 20; ++i) {
        farFrame = jpegWithLongComments(farFrame);
    }
    QByteArray large;
    {
        QBuffer buffer(&large);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(noise(QSize(1200, 1000)).save(&buffer, "jpeg", 100));
    }
    const QByteArray largeFarFrame = jpegWithLongComments(large);
    ASSERT_GT(static_cast<std::size_t>(largeFarFrame.size()),
              std::size_t(KXImageManager::MeasureBytes));
    const struct {
        const char *what;
        QByteArray bytes;
        QSize shown;
        // The most bytes read to measure it.
        std::size_t mostRead;
    } cases[] = {
        {"a JPEG of 600 x 400", hostile::written(noise(QSize(600, 400)), "jpeg"), QSize(600, 400),
         head},
        {"a PNG of 300 x 200", hostile::written(noise(QSize(300, 200)), "png"), QSize(300, 200),
         head},
        {"a JPEG whose frame header lies past the head", jpegWithLongComments(small), QSize(64, 48),
         head + KXImageManager::MeasureBytes},
        {"a JPEG whose frame header lies past 2 MB", farFrame, QSize(),
         head + KXImageManager::MeasureBytes},
        // Its size in the first 2 MB, its scans past them: read whole when
        // it is drawn.
        {"a JPEG of over 2 MB whose frame header lies past the head", largeFarFrame,
         QSize(1200, 1000), head + KXImageManager::MeasureBytes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(static_cast<std::size_t>(c.bytes.size()), 2 * head);
        const std::shared_ptr<std::size_t> read = std::make_shared<std::size_t>(0);
        KXSharedPtr<KXImageData> data;
        {
            const CountingImage image(toString(c.bytes), read);
            data = manager().imageOrPlaceholder(image);
        }
        EXPECT_LE(*read, c.mostRead);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(data.isNull());
            continue;
        }
        ASSERT_FALSE(data.isNull());
        EXPECT_EQ(QSize(data->width(), data->height()), c.shown);
        EXPECT_TRUE(toPicture(data) == toolkitPicture(c.bytes, QSize()));
    }
}

// A picture refused for its size takes its box from the header in its first
// bytes as well: a camera's photograph past the budget is neither read nor
// inflated whole to be refused, nor again for its placeholder. (What follows
// a picture's header stands in for its scans.)
TEST_F(KXQtImageManagerTest, BoxesAPictureRefusedForItsSizeFromItsFirstBytes) {
    const std::size_t head = KXImageManager::HeaderBytes;
    const QByteArray scans(static_cast<int>(3 * head), '\x55');
    const struct {
        const char *what;
        QByteArray bytes;
        bool headOnly;
    } cases[] = {
        {"a progressive JPEG of 30000 x 30000", hostile::jpeg(QSize(30000, 30000), true) + scans,
         true},
        {"a GIF screen of 30000 x 30000", hostile::gif(QSize(30000, 30000)) + scans, true},
        {"a PNG of 30000 x 30000", hostile::png(QSize(30000, 30000)) + scans, true},
        {"a JPEG of 30000 x 30000 whose frame header lies past the head",
         jpegWithLongComments(hostile::jpeg(QSize(30000, 30000), true)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(static_cast<std::size_t>(c.bytes.size()), 2 * head);
        const std::shared_ptr<std::size_t> read = std::make_shared<std::size_t>(0);
        const CountingImage image(toString(c.bytes), read);
        EXPECT_TRUE(manager().imageData(image).isNull());
        if (c.headOnly) {
            EXPECT_LE(*read, head);
        }
        *read = 0;
        KXSharedPtr<KXImageData> data = manager().imageOrPlaceholder(image);
        ASSERT_FALSE(data.isNull());
        EXPECT_EQ(QSize(data->width(), data->height()), QSize(800, 800));
        const Picture picture = toPicture(data);
        ASSERT_EQ(picture.pixels.size(), std::size_t(800) * 800);
        EXPECT_EQ(picture.pixels[0], 0x404040u);
        EXPECT_EQ(picture.pixels[400 * 800 + 400], 0xFFFFFFu);
        if (c.headOnly) {
            EXPECT_LE(*read, 2 * head);
        } else {
            EXPECT_GE(*read, static_cast<std::size_t>(c.bytes.size()));
        }
    }
}

// A picture refused for its size alone still takes its box on the page: a
// placeholder in its proportions (at most 800 pixels a side), dark at its
// edges and white inside. A picture that is shown stays itself, and bytes
// that are no picture, or a damaged one, give nothing.
TEST_F(KXQtImageManagerTest, PlaceholdersKeepTheBoxOfPicturesPastTheBudget) {
    const struct {
        const char *what;
        QByteArray bytes;
        QSize shown;
        bool placeholder;
    } cases[] = {
        {"a PNG claiming 30000 x 30000", hostile::png(QSize(30000, 30000)), QSize(800, 800), true},
        {"a PNG claiming 20000 x 20000", hostile::png(QSize(20000, 20000)), QSize(800, 800), true},
        {"a progressive JPEG claiming 30000 x 30000", hostile::jpeg(QSize(30000, 30000), true),
         QSize(800, 800), true},
        {"a GIF screen of 30000 x 30000", hostile::gif(QSize(30000, 30000)), QSize(800, 800), true},
        {"a true PNG of 4000 x 3000 in colour (48 MB)",
         hostile::written(hostile::grey(QSize(4000, 3000)), "png"), QSize(800, 600), true},
        {"a true PNG of 3000 x 2000", hostile::written(hostile::grey(QSize(3000, 2000)), "png"),
         QSize(2625, 1750), false},
        {"a small PNG", hostile::written(hostile::grey(QSize(40, 30)), "png"), QSize(40, 30),
         false},
        {"a BMP claiming 30000 x 30000", hostile::bmp(QSize(30000, 30000)), QSize(), false},
        {"not a picture", QByteArrayLiteral("no picture here"), QSize(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes(c.bytes.constData(), static_cast<std::size_t>(c.bytes.size()));
        const MemoryImage image("image/auto", bytes);
        KXSharedPtr<KXImageData> data = manager().imageOrPlaceholder(image);
        EXPECT_EQ(data.isNull() ? QSize() : QSize(data->width(), data->height()), c.shown);
        if (!c.placeholder || data.isNull()) {
            continue;
        }
        EXPECT_TRUE(manager().imageData(image).isNull());
        const Picture picture = toPicture(data);
        const auto pixel = [&](int x, int y) {
            return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
        };
        const int w = picture.width;
        const int h = picture.height;
        for (const QPoint &edge : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                                   QPoint(w - 1, h - 1), QPoint(w / 2, 0), QPoint(0, h / 2)}) {
            EXPECT_EQ(pixel(edge.x(), edge.y()), 0x404040u) << edge.x() << "," << edge.y();
        }
        EXPECT_EQ(pixel(w / 2, h / 2), 0xFFFFFFu);
        EXPECT_EQ(pixel(w / 10, h / 10), 0xFFFFFFu);
    }
}

namespace {

// A stream over bytes shared by every copy of a picture, counting what is
// read from it.
class SharedStream : public KXInputStream {
public:
    SharedStream(const std::shared_ptr<const std::string> &bytes,
                 const std::shared_ptr<std::size_t> &read)
        : myBytes(bytes), myRead(read) {}
    bool open() override {
        myOffset = 0;
        return !myBytes->empty();
    }
    std::size_t read(char *buffer, std::size_t maxSize) override {
        const std::size_t count = std::min(maxSize, myBytes->size() - myOffset);
        if (buffer != nullptr) {
            std::memcpy(buffer, myBytes->data() + myOffset, count);
        }
        myOffset += count;
        *myRead += count;
        return count;
    }
    void close() override {}
    void seek(int offset, bool absoluteOffset) override {
        const long target = absoluteOffset ? offset : static_cast<long>(myOffset) + offset;
        myOffset = static_cast<std::size_t>(
            std::max(0L, std::min(target, static_cast<long>(myBytes->size()))));
    }
    std::size_t offset() const override { return myOffset; }
    std::size_t openedSize() const override { return myBytes->size(); }

private:
    const std::shared_ptr<const std::string> myBytes;
    const std::shared_ptr<std::size_t> myRead;
    std::size_t myOffset = 0;
};

// A counted picture with a place of its own, as a book's member has.
class PlacedImage : public KXStreamImage {
public:
    PlacedImage(const std::string &key, const std::shared_ptr<const std::string> &bytes,
                const std::shared_ptr<std::size_t> &read)
        : KXStreamImage("image/auto", 0, 0), myKey(key), myBytes(bytes), myRead(read) {}
    KXSharedPtr<KXInputStream> inputStream() const override {
        return KXSharedPtr<KXInputStream>(new SharedStream(myBytes, myRead));
    }
    KXSharedPtr<KXSingleImage> copy() const override {
        return KXSharedPtr<KXSingleImage>(new PlacedImage(myKey, myBytes, myRead));
    }
    std::string sourceKey() const override { return myKey; }

private:
    const std::string myKey;
    const std::shared_ptr<const std::string> myBytes;
    const std::shared_ptr<std::size_t> myRead;
};

// A PNG laid out chunk by chunk: its header chunk, a private chunk of
// `before` bytes ahead of its pixels, its pixels (black), its end, and
// `after` bytes past its end.
QByteArray pngWithPrivateBytes(const QSize &size, int before, int after) {
    const auto chunk = [](const char *kind, const QByteArray &data) {
        QByteArray out(4, '\0');
        hostile::putBig(out, 0, quint32(data.size()), 4);
        const QByteArray body = QByteArray(kind, 4) + data;
        QByteArray crc(4, '\0');
        hostile::putBig(
            crc, 0,
            quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))),
            4);
        return out + body + crc;
    };
    QByteArray header(13, '\0');
    hostile::putBig(header, 0, quint32(size.width()), 4);
    hostile::putBig(header, 4, quint32(size.height()), 4);
    header[8] = 8;
    QByteArray rows;
    for (int y = 0; y < size.height(); ++y) {
        rows += QByteArray(1 + size.width(), '\0');
    }
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    out += chunk("IHDR", header);
    if (before > 0) {
        out += chunk("prVt", QByteArray(before, '\0'));
    }
    return out + chunk("IDAT", qCompress(rows).mid(4)) + chunk("IEND", QByteArray()) +
           QByteArray(after, '\0');
}

} // namespace

// A picture a chapter shows hundreds of times, whose bytes are far more than
// its size needs (a private chunk of 30 MB ahead of a 16 x 16 PNG's pixels,
// 30 MB after its end, an SVG behind a 30 MB comment), is measured once from
// its source and read no further than its size needs, however often it is
// shown: not read whole, or inflated, for each <img>. A picture followed by
// anything is still drawn, and so is one behind a megabyte or two of
// metadata; one whose size is not in its first bytes is not.
TEST_F(KXQtImageManagerTest, MeasuresAPictureShownManyTimesOnceFromItsSource) {
    const int mb30 = 30 * 1024 * 1024;
    const QByteArray comment = "<!--" + QByteArray(mb30, ' ') + "-->";
    const struct {
        const char *what;
        QByteArray bytes;
        QSize shown;
        bool drawn;
    } cases[] = {
        // The toolkit reads a PNG's chunks up to its pixels for its size.
        {"a PNG with 30 MB ahead of its pixels", pngWithPrivateBytes(QSize(16, 16), mb30, 0),
         QSize(), false},
        {"a PNG with 30 MB after its end", pngWithPrivateBytes(QSize(16, 16), 0, mb30),
         QSize(16, 16), true},
        // Metadata of a megabyte or two (a camera's, a colour profile) before
        // the pixels of a small picture.
        {"a PNG of 200 x 200 after 1.2 MB of metadata",
         pngWithPrivateBytes(QSize(200, 200), 1200 * 1024, 0), QSize(200, 200), true},
        {"an SVG behind 30 MB of comment",
         comment + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                   "<rect width=\"16\" height=\"16\"/></svg>",
         QSize(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<std::size_t> read = std::make_shared<std::size_t>(0);
        const auto bytes = std::make_shared<const std::string>(toString(c.bytes));
        const PlacedImage image(std::string("book.epub:OEBPS/") + c.what, bytes, read);
        for (int shown = 0; shown < 400; ++shown) {
            const KXSharedPtr<KXImageData> data = manager().imageOrPlaceholder(image);
            if (c.shown.isEmpty()) {
                ASSERT_TRUE(data.isNull());
                continue;
            }
            ASSERT_FALSE(data.isNull());
            ASSERT_EQ(QSize(data->width(), data->height()), c.shown);
            const QImage *pixels = static_cast<const KXQtImageData &>(*data).image();
            ASSERT_EQ(pixels != nullptr, c.drawn);
            if (pixels != nullptr) {
                EXPECT_EQ(qGray(pixels->pixel(8, 8)), 0);
            }
        }
        EXPECT_LE(*read, KXImageManager::HeaderBytes + KXImageManager::MeasureBytes +
                             std::size_t(3) * 1024 * 1024);
    }
}

// What is kept of a picture is what its bytes said: one that could not be
// read at all (its card taken out) is read again when it is next shown.
TEST_F(KXQtImageManagerTest, ReadsAgainAPictureThatCouldNotBeRead) {
    const std::shared_ptr<std::size_t> read = std::make_shared<std::size_t>(0);
    const auto none = std::make_shared<const std::string>();
    EXPECT_TRUE(manager().imageData(PlacedImage("card.epub:pic.png", none, read)).isNull());
    const auto bytes = std::make_shared<const std::string>(
        toString(hostile::written(hostile::grey(QSize(40, 30)), "png")));
    const KXSharedPtr<KXImageData> data =
        manager().imageData(PlacedImage("card.epub:pic.png", bytes, read));
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(QSize(data->width(), data->height()), QSize(40, 30));
}
