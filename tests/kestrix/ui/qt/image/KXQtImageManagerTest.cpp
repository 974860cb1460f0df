#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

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
