#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "../records/RecordsTestRoot.h"
#include "HostilePictures.h"
#include "PhotoViewLabel.h"
#include "PictureTestIndex.h"
#include "PictureThumbnail.h"

namespace {

QRgb photoViewLabelTestCorner(const QImage &image, int corner) {
    const int x = (corner & 1) != 0 ? image.width() - 5 : 4;
    const int y = (corner & 2) != 0 ? image.height() - 5 : 4;
    return image.pixel(x, y) & 0xffffff;
}

} // namespace

TEST(PhotoViewLabelTest, TurnsScalesAndMovesThePicture) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString path = root.card(QStringLiteral("/blocks.png"));
    ASSERT_TRUE(pictureTestBlocks().save(path));
    PhotoViewLabel label(nullptr, path);
    EXPECT_EQ(label.paintedImage().size(), QSize(510, 510));

    // Corners top-left, top-right, bottom-left, bottom-right per rotation.
    const QRgb red = 0xff0000, green = 0x00ff00, blue = 0x0000ff, black = 0;
    struct Case {
        int rotation;
        bool index;
        QRgb corners[4];
    };
    const Case cases[] = {
        {1, true, {red, green, blue, black}},  {4, true, {blue, red, black, green}},
        {3, true, {black, blue, green, red}},  {2, true, {green, black, red, blue}},
        {7, true, {red, green, blue, black}},  {1, false, {green, black, red, blue}},
        {2, false, {black, blue, green, red}}, {4, false, {red, green, blue, black}},
    };
    for (const Case &c : cases) {
        label.setPhotoRotation(c.rotation, c.index);
        const QImage image = label.paintedImage();
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_EQ(photoViewLabelTestCorner(image, corner), c.corners[corner])
                << c.rotation << " " << c.index << " corner " << corner;
        }
    }

    // Zoom boxes keep the proportions; moves have no bounds.
    label.setPhotoSize(612, 792);
    EXPECT_EQ(label.paintedImage().size(), QSize(612, 612));
    label.setPhotoSize(0, 660);
    EXPECT_TRUE(label.paintedImage().isNull());
    for (int i = 0; i < 6; ++i) {
        label.movePhotoLeft();
    }
    label.movePhotoDown();
    EXPECT_EQ(label.offset(), QPoint(-360, 60));

    // A new picture starts unrotated, at 510 x 660 and 0, 0.
    const QString wide = root.card(QStringLiteral("/wide.png"));
    QImage(300, 200, QImage::Format_RGB32).save(wide);
    label.setPhotoPath(wide);
    EXPECT_FALSE(label.rotateActive());
    EXPECT_EQ(label.offset(), QPoint(0, 0));
    EXPECT_EQ(label.scaleBox(), QSize(510, 660));
    EXPECT_EQ(label.paintedImage().size(), QSize(510, 340));
    label.grab(); // paints without a crash
}

TEST(PhotoViewLabelTest, RefusesPicturesAboveTheLimitAndRetriesFailedLoads) {
    recordsTestApplication();
    RecordsTestRoot root;
    struct Case {
        int width;
        int height;
        bool shown;
    };
    const Case cases[] = {{2492, 1844, true}, {2493, 100, false}, {100, 1845, false}};
    for (const Case &c : cases) {
        const QString path = root.card(QStringLiteral("/limit.png"));
        QImage image(c.width, c.height, QImage::Format_Mono);
        image.fill(0);
        ASSERT_TRUE(image.save(path));
        EXPECT_EQ(!PhotoViewLabel::loadLimited(path).isNull(), c.shown) << c.width;
        EXPECT_EQ(PhotoViewLabel::openable(path), c.shown) << c.width;
        // The file browser's own limit.
        EXPECT_TRUE(PhotoViewLabel::openable(path, 2591, 1943)) << c.width;
    }
    // A crafted header claiming a huge picture is refused before decoding.
    const QString crafted = root.card(QStringLiteral("/huge.pgm"));
    RecordsTestRoot::write(crafted, QByteArray("P5 60000 60000 255\n") + QByteArray(16, 'x'));
    EXPECT_TRUE(PhotoViewLabel::loadLimited(crafted).isNull());
    // A GIF whose first frame is 9 x 9 on a 9 x 4105 logical screen: the
    // reader reports the frame, the decoder gives the screen.
    const QString gif = root.card(QStringLiteral("/tall.gif"));
    RecordsTestRoot::write(
        gif, QByteArray::fromBase64(
                 "R0lGODlhCQAJEPAAAAAA/wAAACH5BAAAAAAALAAAAAAJAAkAAAIIhI+py+0PTwEAOw=="));
    EXPECT_TRUE(PhotoViewLabel::loadLimited(gif).isNull());
    // A 20 x 10 PNG whose text chunk after the picture claims about 1 GB:
    // refused before the decoder sizes a buffer by it.
    const QString png = root.card(QStringLiteral("/chunk.png"));
    RecordsTestRoot::write(
        png,
        QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAABQAAAAKAQMAAACOm+ylAAAABGdBTUEAALGPC/"
            "xhBQAAACBjSFJNAAB6JgAAgIQAAPoAAACA6AAAdTAAAOpgAAA6mAAAF3CculE8AAAABlBMVEX/AAD///"
            "9BHTQRAAAAAWJLR0QB/wIt3gAAAAd0SU1FB+oMEQUvK+41THkAAAAMSURBVAjXY2AgDgAAACgAAeR3bds/Pz8/"
            "dEVYdGRhdC0xMsAAAAAASUVORK5C"));
    EXPECT_FALSE(PhotoViewLabel::openable(png));
    EXPECT_TRUE(PhotoViewLabel::loadLimited(png).isNull());
    QImage failure(40, 40, QImage::Format_RGB32);
    failure.fill(Qt::gray);
    EXPECT_EQ(PictureThumbnail::make(gif, failure).pixel(1, 1), failure.pixel(0, 0));
    // A progressive JPEG of 2400 x 1800 in 20,000 empty scans, a minute's
    // decode: opened (its size is within the limit), drawn as one that does
    // not decode, and its thumbnail the failure picture, at once.
    const QString scans = root.card(QStringLiteral("/scans.jpg"));
    RecordsTestRoot::write(scans, hostile::emptyScansJpeg(QSize(2400, 1800), 20000));
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(PhotoViewLabel::openable(scans));
    EXPECT_TRUE(PhotoViewLabel::loadLimited(scans).isNull());
    EXPECT_EQ(PictureThumbnail::make(scans, failure).pixel(1, 1), failure.pixel(0, 0));
    EXPECT_LT(timer.elapsed(), 10000);

    // A missing file paints nothing, and is loaded once it appears.
    const QString later = root.card(QStringLiteral("/later.png"));
    PhotoViewLabel label(nullptr, later);
    EXPECT_TRUE(label.paintedImage().isNull());
    QImage(20, 10, QImage::Format_RGB32).save(later);
    EXPECT_EQ(label.paintedImage().size(), QSize(510, 255));
}

// The entry's marker line (after its folder and name) becomes "1".
TEST(PhotoViewLabelTest, MarksThePictureInTheFileIndex) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString folder = root.card(QStringLiteral("/pics"));
    RecordsTestRoot::writeLines(root.etc(QStringLiteral("/fileopeninfo")),
                                {QStringLiteral("Pictures:"), folder, QStringLiteral("a.png"),
                                 QStringLiteral("x"), QString(), folder, QStringLiteral("b.png"),
                                 QStringLiteral("y"), QString()});
    PhotoViewLabel label(nullptr, folder + QStringLiteral("/a.png"));
    EXPECT_EQ(RecordsTestRoot::readLines(root.etc(QStringLiteral("/fileopeninfo"))),
              QStringList({QStringLiteral("Pictures:"), folder, QStringLiteral("a.png"),
                           QStringLiteral("1"), QString(), folder, QStringLiteral("b.png"),
                           QStringLiteral("y"), QString()}));
}
