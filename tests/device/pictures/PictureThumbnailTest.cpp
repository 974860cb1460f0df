/*
 * Makes thumbnails from saved pictures of various sizes and checks that they fit a 150 x 150 box
 * with their proportions kept. A picture that is too large, unreadable or missing gives the
 * caller's failure picture, scaled to the same box.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "../records/RecordsTestRoot.h"
#include "PictureThumbnail.h"

TEST(PictureThumbnailTest, FitsPicturesAndFailsThoseOverTheLimit) {
    recordsTestApplication();
    RecordsTestRoot root;
    QImage failure(40, 40, QImage::Format_RGB32);
    failure.fill(Qt::gray);
    struct Case {
        int width;
        int height;
        const char *format;
        QSize thumbnail;
        bool failed;
    };
    // Small pictures are enlarged too: 100 x 50 becomes 150 x 75. Fractions are cut off: 150 x
    // 1844 / 2492 is 110.99 and gives 110. Width and height are limited separately, so 2493 x 100
    // fails although it has few pixels.
    const Case cases[] = {
        {100, 50, "png", QSize(150, 75), false},     {2000, 1000, "png", QSize(150, 75), false},
        {1000, 1500, "png", QSize(100, 150), false}, {2492, 1844, "png", QSize(150, 110), false},
        {2492, 1844, "jpg", QSize(150, 110), false}, {2493, 100, "png", QSize(150, 150), true},
        {100, 1845, "png", QSize(150, 150), true},   {3000, 1000, "png", QSize(150, 150), true},
    };
    for (const Case &c : cases) {
        const QString path = root.card(QStringLiteral("/p.") + QLatin1String(c.format));
        QImage picture(c.width, c.height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(path));
        const QImage thumbnail = PictureThumbnail::make(path, failure);
        EXPECT_EQ(thumbnail.size(), c.thumbnail) << c.width << "x" << c.height << c.format;
        // The pictures are white and the failure picture is plain gray, so one pixel is enough to
        // tell them apart.
        EXPECT_EQ(thumbnail.pixel(1, 1) == failure.pixel(0, 0), c.failed) << c.width;
    }
    // Not a picture, or missing: the failure picture; without one, null.
    const QString text = root.card(QStringLiteral("/notes.png"));
    RecordsTestRoot::write(text, QByteArray("not a picture"));
    EXPECT_EQ(PictureThumbnail::make(text, failure).size(), QSize(150, 150));
    EXPECT_TRUE(PictureThumbnail::make(root.card(QStringLiteral("/none.png")), QImage()).isNull());
}
