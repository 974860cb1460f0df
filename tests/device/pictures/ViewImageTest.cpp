/*
 * Exercises the thumbnail grid, which shows nine pictures a page and draws a page in two steps.
 * Building the screen or turning the page marks a load as pending, and delayUpdate_slot then fills
 * the cells, removes the loading message and ends the pending state. The tests call that slot
 * themselves instead of waiting for a timer, so they can look at the screen between the two steps.
 * Keys pressed in that interval have to be dropped.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>

#include "../records/RecordsTestRoot.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "MessageDialog.h"
#include "PictureScreenHooks.h"
#include "PictureTestIndex.h"
#include "ScreenStatus.h"
#include "ViewImage.h"

namespace {

void viewImageTestPictures(RecordsTestRoot &root, int count) {
    pictureTestIndex(root, QStringLiteral("pics"), QStringLiteral("p"), count, 300, 150);
}

// Calls the handler directly, so the key is handled before the call returns and no event dispatch
// is involved.
void viewImageTestKey(ViewImage &screen, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    screen.keyPressEvent(&event);
}

int viewImageTestFilled(const ViewImage &screen) {
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        n += screen.cellPath(i).isEmpty() ? 0 : 1;
    }
    return n;
}

struct ViewImageTestOpened {
    QString path;
    int position = -1;
};

} // namespace

TEST(ViewImageTest, PagesNineAPageWithWrapAround) {
    recordsTestApplication();
    struct Case {
        int pictures;
        int startPage;
        int key;
        int pageAfter; // after the key and the delayed drawing
        int filled;
        const char *indicator;
    };
    // 54 pictures fill six pages exactly, so page 5 is full as well. With no pictures the page
    // stays 1 and the indicator is empty, not "1/1".
    const Case cases[] = {
        {9, 1, 14, 1, 9, "1/1"}, // one page: the paging keys change nothing
        {9, 1, 15, 1, 9, "1/1"},  {10, 1, 14, 2, 1, "2/2"},
        {10, 2, 14, 1, 9, "1/2"}, // the last page goes on to the first
        {10, 1, 15, 2, 1, "2/2"}, // the first goes back to the last
        {54, 4, 14, 5, 9, "5/6"}, {0, 1, 14, 1, 0, ""},
    };
    for (const Case &c : cases) {
        RecordsTestRoot root;
        viewImageTestPictures(root, c.pictures);
        ViewImage screen(nullptr, c.startPage);
        EXPECT_EQ(SystemCurStatusFlag, ViewImage::kStatus);
        // The constructor leaves the page undrawn: until the slot runs there is a pending load and
        // a loading message.
        ASSERT_TRUE(screen.loadPending());
        ASSERT_NE(screen.loadingMessage(), nullptr);
        // No pictures: the message is made but not shown.
        EXPECT_EQ(screen.loadingMessage()->isVisibleTo(&screen), c.pictures != 0) << c.pictures;
        EXPECT_EQ(screen.loadingMessage()->kind(), 6);
        screen.delayUpdate_slot();
        EXPECT_FALSE(screen.loadPending());
        EXPECT_EQ(screen.loadingMessage(), nullptr);
        EXPECT_EQ(UiNeedDelayFresh, 1);
        // Cleared after the check, so the request from the first drawing is not carried into the
        // key press that follows.
        UiNeedDelayFresh = 0;
        viewImageTestKey(screen, c.key);
        // A paging key on a single page starts no load, and then there is nothing to draw. When
        // one is started, the busy flag stays set until the slot has finished, and the check after
        // this block expects it clear on both paths.
        if (screen.loadPending()) {
            EXPECT_EQ(SlotpressBusy, 1); // until the delayed drawing ends
            screen.delayUpdate_slot();
        }
        EXPECT_EQ(SlotpressBusy, 0);
        EXPECT_EQ(screen.currentPage(), c.pageAfter) << c.pictures << " " << c.key;
        EXPECT_EQ(viewImageTestFilled(screen), c.filled) << c.pictures << " " << c.key;
        EXPECT_EQ(screen.pageLabel()->text(), QLatin1String(c.indicator)) << c.pictures;
        // Filled cells come first without gaps, so with one picture on the page cell 0 is visible
        // and cells 1 to 8 hide thumbnail, number and hint.
        for (int i = 0; i < 9; ++i) {
            const bool filled = i < c.filled;
            EXPECT_EQ(screen.thumbnailLabel(i)->isVisibleTo(&screen), filled) << i;
            EXPECT_EQ(screen.rowNumberLabel(i)->isVisibleTo(&screen), filled) << i;
            EXPECT_EQ(screen.rowHintLabel(i)->isVisibleTo(&screen), filled) << i;
        }
        if (c.filled > 0) {
            // 300 x 150 fits the 150 x 150 box as 150 x 75.
            EXPECT_EQ(screen.thumbnailLabel(0)->pixmap(Qt::ReturnByValue).size(), QSize(150, 75));
            // Page 2 starts with picture 9 x 1 + 1 = 10, page 5 with 9 x 4 + 1 = 37.
            const int first = 9 * (c.pageAfter - 1) + 1;
            EXPECT_EQ(screen.captionLabel(0)->text(), QStringLiteral("p%1.png").arg(first));
        }
    }
}

TEST(ViewImageTest, DropsKeysWhileAPageLoads) {
    recordsTestApplication();
    RecordsTestRoot root;
    viewImageTestPictures(root, 20);
    std::vector<ViewImageTestOpened> opened;
    int closed = 0;
    PictureScreenHooks &hooks = pictureScreenHooks();
    hooks.openPhotoView = [&](const QString &path, int position) {
        opened.push_back({path, position});
    };
    hooks.closeViewImage = [&]() { ++closed; };
    ViewImage screen(nullptr, 1);
    ASSERT_TRUE(screen.loadPending());
    // Cleared by hand, so the check after the loop shows that dropped keys do not set the flag
    // again.
    SlotpressBusy = 0;
    // Paging, opening and return keys are mixed here; a dropped key must not be remembered and run
    // once the page is drawn.
    for (int key : {14, 15, 4, 11, 5, 10}) {
        viewImageTestKey(screen, key);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(screen.currentPage(), 1);
    EXPECT_EQ(SlotpressBusy, 0);
    screen.delayUpdate_slot();

    // Page 3 (pictures 19 and 20): cell 1 (key 4) opens picture 19 with row
    // 2; cell 5 (key 9) is empty and opens nothing.
    viewImageTestKey(screen, 15);
    ASSERT_TRUE(screen.loadPending());
    screen.delayUpdate_slot();
    // Twenty pictures make three pages, so going back from page 1 wraps to page 3, which holds
    // two.
    ASSERT_EQ(screen.currentPage(), 3);
    viewImageTestKey(screen, 4);
    viewImageTestKey(screen, 9);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].position, 19);
    EXPECT_EQ(opened[0].path, root.card(QStringLiteral("/pics/p19.png")));
    // The empty cell still becomes the current one: 9 x 2 + 5 = 23. The row index likewise follows
    // this last press, 5 + 1 = 6, although nothing was opened for it.
    EXPECT_EQ(screen.currentIndex(), 23);
    EXPECT_EQ(hooks.openRowIndex, 6);
    viewImageTestKey(screen, 11);
    EXPECT_EQ(closed, 1);
    // The callbacks refer to locals of this test and must not stay in the shared hooks.
    hooks = PictureScreenHooks();
}

TEST(ViewImageTest, ShowsStoredNamesAsUtf8AndFailedPictures) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString folder = root.card(QStringLiteral("/pics"));
    QDir().mkpath(folder);
    // The file index holds the file system's name as its text.
    const QString name = QString::fromUtf8("été.png");
    const QString stored = name;
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::black);
    ASSERT_TRUE(small.save(folder + "/" + name));
    // The file exists but cannot be decoded, so the cell has a valid path and name and just its
    // thumbnail fails.
    RecordsTestRoot::write(folder + "/broken.png", QByteArray("no picture"));
    RecordsTestRoot::writeLines(root.etc(QStringLiteral("/fileopeninfo")),
                                {QStringLiteral("Pictures:"), folder, stored, QStringLiteral("0"),
                                 QString(), folder, QStringLiteral("broken.png"),
                                 QStringLiteral("0"), QString(), QStringLiteral("EndPictures:")});
    // The count in the category table has to agree with the two entries written to the index.
    fileOpenInfoCategories[3].count = 2;
    ViewImage screen(nullptr, 1);
    screen.delayUpdate_slot();
    EXPECT_EQ(screen.captionLabel(0)->text(), name);
    // The failure picture, fitted like any other; the cell still counts.
    const QImage failed = screen.thumbnailLabel(1)->pixmap(Qt::ReturnByValue).toImage();
    EXPECT_EQ(failed.size(), QSize(150, 150));
    // Images of different formats do not compare equal in Qt, so the resource is converted to the
    // format of the drawn pixmap first.
    EXPECT_EQ(failed,
              QImage(QStringLiteral(":/image/downfail.png")).convertToFormat(failed.format()));
    EXPECT_EQ(screen.captionLabel(1)->text(), QStringLiteral("broken.png"));
}
