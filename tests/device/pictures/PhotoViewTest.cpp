/*
 * Drives the full-screen picture view by key presses and menu methods, and checks the state of its
 * picture label and the globals that control screen refresh. A view is built from a path and a
 * position counted from 1 in the file index, and Photoslot then brings it to full size. Stepping
 * to another picture goes by that position and resets zoom, offset and rotation. The last test
 * compares the drawn pixels with pictures made by ImageMagick, so the direction and scaling of the
 * turns rest on an independent program.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "../records/RecordsTestRoot.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "MainTimer.h"
#include "PhotoView.h"
#include "PhotoViewLabel.h"
#include "PictureScreenHooks.h"
#include "PictureTestIndex.h"
#include "ScreenStatus.h"

namespace {

QString photoViewTestPictures(RecordsTestRoot &root, int count) {
    return pictureTestIndex(root, QStringLiteral("pics"), QStringLiteral("q"), count, 64, 48);
}

// A new event is built for each press. A count of 0 sends nothing, which the comparison with
// ImageMagick uses for its unrotated case.
void photoViewTestKey(PhotoView &view, int key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
}

// Looks in /usr/bin first and falls back to the search path. The result is empty when neither has
// the tool, and the caller then skips its test.
QString photoViewTestTool(const char *name) {
    const QString found =
        QStandardPaths::findExecutable(QLatin1String(name), {QStringLiteral("/usr/bin")});
    return found.isEmpty() ? QStandardPaths::findExecutable(QLatin1String(name)) : found;
}

} // namespace

TEST(PhotoViewTest, OpensAsASquareThenZoomsMovesAndTurns) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString folder = photoViewTestPictures(root, 10);
    pictureScreenHooks().openRowIndex = 3;
    PhotoView view(nullptr, folder + "/q3.png", 3);
    // Before Photoslot runs, the view is just a square of 34 x 34; the call below gives it the
    // whole 600 x 800 screen.
    EXPECT_EQ(view.geometry(), QRect(560, 213, 34, 34));
    EXPECT_EQ(UiFreshMode, 1);
    EXPECT_EQ(SystemCurStatusFlag, PhotoView::kStatus);
    view.Photoslot();
    EXPECT_EQ(view.geometry(), QRect(0, 0, 600, 800));
    EXPECT_EQ(view.positionLabel()->text(), QStringLiteral("3/10"));
    EXPECT_EQ(view.titleLabel()->text(), QStringLiteral("q3.png"));

    // The nine zoom boxes, then back to the first.
    const QSize boxes[] = {{561, 726}, {612, 792}, {663, 858}, {714, 924}, {306, 396},
                           {357, 462}, {408, 528}, {459, 594}, {510, 660}, {561, 726}};
    // The boxes are 510 x 660 times 1.1 to 1.4, then 0.6 to 1.0, then 1.1 again. For example 510 x
    // 1.2 = 612 and 660 x 1.2 = 792. The view starts at 1.0, so the ninth press returns to it and
    // the tenth repeats the first step.
    for (const QSize &box : boxes) {
        photoViewTestKey(view, 13);
        EXPECT_EQ(view.photoLabel()->scaleBox(), box) << view.zoom();
    }
    // Moves: right, up, down twice, left three times.
    struct Move {
        int key;
        QPoint offset;
    };
    const Move moves[] = {{2, {60, 0}},  {6, {60, -60}}, {8, {60, 0}},
                          {8, {60, 60}}, {9, {0, 60}},   {9, {-60, 60}}};
    // Offsets add up from one press to the next in steps of 60: key 2 raises x and key 9 lowers
    // it, key 6 lowers y and key 8 raises it. Starting at 0, 0 the six presses end at -60, 60.
    for (const Move &m : moves) {
        photoViewTestKey(view, m.key);
        EXPECT_EQ(view.photoLabel()->offset(), m.offset) << m.key;
        // The busy flag has to be clear again once a key is handled, with a delayed refresh
        // requested.
        EXPECT_EQ(SlotpressBusy, 0);
        EXPECT_EQ(UiNeedDelayFresh, 1);
    }
    // Rotate: 4 (90 degrees), 3, 2, 1 (upright), then 4 again.
    for (int rotation : {4, 3, 2, 1, 4}) {
        photoViewTestKey(view, 7);
        EXPECT_TRUE(view.photoLabel()->rotateActive());
        EXPECT_EQ(view.photoLabel()->rotation(), rotation);
    }
    // The next picture starts afresh.
    photoViewTestKey(view, 14);
    // Position, path, zoom box, offset and rotation are checked together because stepping has to
    // replace the picture and drop the changes made to the previous one.
    EXPECT_EQ(view.positionLabel()->text(), QStringLiteral("4/10"));
    EXPECT_EQ(view.photoLabel()->imagePath(), folder + "/q4.png");
    EXPECT_EQ(view.photoLabel()->scaleBox(), QSize(510, 660));
    EXPECT_EQ(view.photoLabel()->offset(), QPoint(0, 0));
    EXPECT_FALSE(view.photoLabel()->rotateActive());
    photoViewTestKey(view, 7);
    // The rotation sequence starts over as well: without a reset, a press after 4 would give 3.
    EXPECT_EQ(view.photoLabel()->rotation(), 4);
    // The menu's rotation entries change where the next rotate key starts:
    // from a fresh view, next, next, next, next, next, previous, previous,
    // previous.
    {
        PhotoView fresh(nullptr, folder + "/q1.png", 1);
        std::vector<int> seen;
        // The two directions wrap differently. Next runs 0, 1, 2, 3, 4 and then goes to 1, leaving
        // out 0. Previous goes from 1 to 0, and from 0 to 3, leaving out 4.
        for (bool next : {true, true, true, true, true, false, false, false}) {
            if (next) {
                fresh.rotateNext();
            } else {
                fresh.rotatePrevious();
            }
            seen.push_back(fresh.rotateIndex());
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 0, 3, 2}));
    }
    // The menu's zoom entry, then the key: 1.2.
    view.zoomIn();
    // The menu entry and the key advance the same zoom step: 1.0 to 1.1 by the menu, then 1.2 by
    // the key, which gives 612 x 792.
    photoViewTestKey(view, 13);
    EXPECT_EQ(view.photoLabel()->scaleBox(), QSize(612, 792));
}

TEST(PhotoViewTest, StepsThroughThePictures) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString folder = photoViewTestPictures(root, 10);
    struct Case {
        int index;
        int key;
        int times;
        const char *shown;
    };
    // From 3, seven steps forward reach 10 and an eighth wraps to 1; one step back from 1 wraps to
    // 10. Index 0 stands for a picture opened outside the list: it shows "1/1" and the step keys
    // leave it in place.
    const Case cases[] = {
        {3, 14, 7, "10/10"}, {3, 14, 8, "1/10"}, {1, 15, 1, "10/10"},
        {5, 15, 2, "3/10"},  {0, 14, 3, "1/1"},  {0, 15, 1, "1/1"},
    };
    for (const Case &c : cases) {
        // The path is q7.png whatever the index, so the expected labels show that stepping counts
        // from the index and not from the file name.
        PhotoView view(nullptr, folder + "/q7.png", c.index);
        view.Photoslot();
        photoViewTestKey(view, c.key, c.times);
        EXPECT_EQ(view.positionLabel()->text(), QLatin1String(c.shown)) << c.index;
        EXPECT_EQ(UiFreshMode, 0);
        if (c.index == 0) {
            EXPECT_EQ(view.photoLabel()->imagePath(), folder + "/q7.png");
        }
    }
    // Stepping onto a picture above the openers' limit decodes nothing: the
    // picture area stays white.
    QImage(2493, 100, QImage::Format_Mono).save(folder + "/q2.png");
    {
        PhotoView view(nullptr, folder + "/q1.png", 1);
        view.Photoslot();
        // The first picture has to paint, so that the null image after the step can be put down to
        // q2.png, which is one pixel wider than the limit of 2492.
        EXPECT_FALSE(view.photoLabel()->paintedImage().isNull());
        photoViewTestKey(view, 14);
        EXPECT_EQ(view.photoLabel()->imagePath(), folder + "/q2.png");
        EXPECT_TRUE(view.photoLabel()->paintedImage().isNull());
    }
    // The return key goes through the frame's closer.
    int closed = 0;
    // The callback counts in a local variable, so the shared hooks are reset at the end of the
    // test.
    pictureScreenHooks().closePhotoView = [&]() { ++closed; };
    PhotoView view(nullptr, folder + "/q1.png", 1);
    photoViewTestKey(view, 11);
    EXPECT_EQ(closed, 1);
    pictureScreenHooks() = PictureScreenHooks();
}

// The picture widget at each quarter turn against ImageMagick's
// "convert -rotate A -filter point -resize 510x660" of the same picture,
// compared by "compare -metric AE" over the picture's area.
TEST(PhotoViewTest, TurnsLikeImageMagick) {
    recordsTestApplication();
    const QString convert = photoViewTestTool("convert");
    const QString compare = photoViewTestTool("compare");
    if (convert.isEmpty() || compare.isEmpty()) {
        GTEST_SKIP() << "ImageMagick is not installed (scripts/setup installs it)";
    }
    RecordsTestRoot root;
    const QString picture = root.tmp(QStringLiteral("/blocks.png"));
    ASSERT_TRUE(pictureTestBlocks().save(picture));
    // Index 0 opens the picture by its path, with no file index written for it.
    PhotoView view(nullptr, picture, 0);
    view.Photoslot();
    // Presses of the rotate key and the clockwise angle they show.
    struct Case {
        int presses;
        int angle;
    };
    const Case cases[] = {{0, 0}, {1, 90}, {2, 180}, {3, 270}};
    // One convert run writes the four expected pictures.
    QStringList arguments{picture};
    // Each group in parentheses clones the source, turns and scales the clone, writes it out and
    // deletes it, so the next group starts from the untouched source. The final "null:" discards
    // what is left. The point filter copies pixels without blending; 255 x 255 is exactly doubled
    // to 510 x 510, which makes an exact comparison possible.
    for (const Case &c : cases) {
        arguments << QStringLiteral("(") << QStringLiteral("+clone") << QStringLiteral("-rotate")
                  << QString::number(c.angle) << QStringLiteral("-filter")
                  << QStringLiteral("point") << QStringLiteral("-resize")
                  << QStringLiteral("510x660") << QStringLiteral("-write")
                  << root.tmp(QStringLiteral("/expected%1.png").arg(c.angle))
                  << QStringLiteral("+delete") << QStringLiteral(")");
    }
    arguments << QStringLiteral("null:");
    QProcess run;
    run.start(convert, arguments);
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    int pressed = 0;
    for (const Case &c : cases) {
        // The view keeps its turn between cases, so just the difference is pressed: 0, then 1 each
        // time.
        photoViewTestKey(view, 7, c.presses - pressed);
        pressed = c.presses;
        const QImage grab =
            view.photoLabel()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(grab.size(), QSize(510, 660));
        const QString expected = root.tmp(QStringLiteral("/expected%1.png").arg(c.angle));
        const QImage wanted(expected);
        ASSERT_FALSE(wanted.isNull());
        // The picture sits at the widget's top-left; white below it.
        const QString ours = root.tmp(QStringLiteral("/ours%1.png").arg(c.presses));
        ASSERT_TRUE(grab.copy(QRect(QPoint(0, 0), wanted.size())).save(ours));
        run.start(compare, {QStringLiteral("-metric"), QStringLiteral("AE"), ours, expected,
                            QStringLiteral("null:")});
        ASSERT_TRUE(run.waitForFinished(30000));
        // compare prints the number of differing pixels to standard error, so the verdict is read
        // there; 0 means that the pictures match exactly.
        EXPECT_EQ(run.readAllStandardError().trimmed(), QByteArray("0")) << c.angle;
        // The picture is 510 high in a widget of 660, so this samples the strip below it at every
        // seventh row. The mask drops the alpha byte.
        for (int y = wanted.height(); y < 660; y += 7) {
            EXPECT_EQ(grab.pixel(5, y) & 0xffffff, 0xffffffu) << y;
        }
    }
}
