/*
 * Drives the picture list through synthetic key presses and checks its rows, its page label and
 * the shared screen globals afterwards. A test first writes numbered pictures and a matching file
 * index under a temporary root, then builds the list, which takes its rows from that index.
 * Opening a row and showing a message go through the shared hooks, so a test installs its own
 * callbacks there to record what the list asked for. Favourites are checked through the records
 * file that the list writes when selection mode ends.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>

#include "../records/RecordsTestRoot.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "MainTimer.h"
#include "PhotoExplorer.h"
#include "PictureScreenHooks.h"
#include "PictureTestIndex.h"
#include "ScreenStatus.h"

namespace {

QString photoExplorerTestPictures(RecordsTestRoot &root, int count) {
    return pictureTestIndex(root, QStringLiteral("DCIM"), QStringLiteral("r"), count, 8, 8);
}

// Goes through the event system, so the key reaches the list's own handler. sendEvent delivers
// synchronously, which lets callers check the result on the next line.
void photoExplorerTestKey(PhotoExplorer &list, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &event);
}

int photoExplorerTestFilled(const PhotoExplorer &list) {
    int n = 0;
    for (int i = 0; i < 9; ++i) {
        n += list.rowPath(i).isEmpty() ? 0 : 1;
        // A row's mark has to be visible exactly when the row holds a path, so counting also
        // checks that no mark stays behind on an emptied row. isVisibleTo is used because
        // isVisible would be false for a list that was not shown.
        EXPECT_EQ(list.markLabel(i)->isVisibleTo(&list), !list.rowPath(i).isEmpty()) << i;
    }
    return n;
}

} // namespace

TEST(PhotoExplorerTest, PagesNineRowsWithWrapAround) {
    recordsTestApplication();
    struct Case {
        int pictures;
        std::vector<int> keys;
        int page;
        int filled;
        const char *label;
    };
    // Ten pictures make two pages, 9 + 1. Key 14 goes from page 1 to 2 and then wraps to 1, while
    // key 15 from page 1 wraps straight to 2. With nine pictures key 14 stays on the single page.
    const Case cases[] = {
        {9, {}, 1, 9, "1/1"},
        {9, {14}, 1, 9, "1/1"},
        {10, {14}, 2, 1, "2/2"},
        {10, {14, 14}, 1, 9, "1/2"},
        {10, {15}, 2, 1, "2/2"},
        {0, {}, 1, 0, "No File!"},
        // No pictures: key 15 goes to page 0, key 14 back to 1; still empty.
        {0, {15}, 0, 0, "No File!"},
        {0, {15, 14}, 1, 0, "No File!"},
    };
    for (const Case &c : cases) {
        RecordsTestRoot root;
        photoExplorerTestPictures(root, c.pictures);
        PhotoExplorer list;
        EXPECT_EQ(SystemCurStatusFlag, PhotoExplorer::kStatus);
        for (int key : c.keys) {
            photoExplorerTestKey(list, key);
            EXPECT_EQ(UiNeedDelayFresh, 1);
            EXPECT_EQ(UiFreshMode, 0);
        }
        EXPECT_EQ(list.page(), c.page) << c.pictures;
        EXPECT_EQ(photoExplorerTestFilled(list), c.filled) << c.pictures;
        EXPECT_EQ(list.pageNumberLabel()->text(), QLatin1String(c.label)) << c.pictures;
    }
}

TEST(PhotoExplorerTest, OpensRowsAndShowsWhereTheyLie) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString folder = photoExplorerTestPictures(root, 10);
    std::vector<std::pair<QString, int>> opened;
    std::vector<int> messages;
    PictureScreenHooks &hooks = pictureScreenHooks();
    // The callbacks refer to this test's local vectors, so they have to be taken out of the shared
    // hooks before those vectors go away.
    hooks.openPhotoView = [&](const QString &path, int position) {
        opened.emplace_back(path, position);
    };
    hooks.showMessage = [&](int kind) { messages.push_back(kind); };
    PhotoExplorer list;
    EXPECT_EQ(list.captionLabel(0)->text(), QStringLiteral("r1.png"));
    EXPECT_EQ(list.detailLabel(0)->text(), QStringLiteral("/sd/DCIM"));
    photoExplorerTestKey(list, 3); // the ninth row
    photoExplorerTestKey(list, 14);
    photoExplorerTestKey(list, 12); // row 1 of page 2: past the last picture
    // The list was built before the file is deleted, so its row still exists; what fails is the
    // check made when the row is chosen.
    QFile::remove(folder + "/r10.png");
    photoExplorerTestKey(list, 4); // picture 10, whose file is gone
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, folder + "/r9.png");
    // Positions count from 1 through the whole list: row 9 of page 1 is picture 9, and the first
    // row of page 2 is picture 10.
    EXPECT_EQ(opened[0].second, 9);
    // The index follows the last press on picture 10, although that picture could not be opened.
    EXPECT_EQ(hooks.openRowIndex, 10);
    // The four presses give a single message in total, so neither the successful opening nor the
    // page turn reports one.
    EXPECT_EQ(messages, std::vector<int>{17});
    hooks = PictureScreenHooks();

    const QString card = QString::fromStdString(DeviceRoot::sdCard());
    const QString flash = QString::fromStdString(DeviceRoot::flash());
    struct Case {
        QString folder;
        const char *shown;
    };
    // The root part of a folder is replaced by a short name. A folder that is the root itself
    // keeps a trailing slash, "/sd/", while a deeper one has none.
    const Case places[] = {{card + "/DCIM/100", "/sd/DCIM/100"},
                           {card, "/sd/"},
                           {flash + "/pics", "/flash/pics"},
                           {flash, "/flash/"}};
    for (const Case &c : places) {
        EXPECT_EQ(PhotoExplorer::locationOf(c.folder), QLatin1String(c.shown)) << c.shown;
    }
}

TEST(PhotoExplorerTest, AddsSelectedPicturesToTheFavouritesOnce) {
    recordsTestApplication();
    RecordsTestRoot root;
    // Twelve pictures leave rows 0 to 2 of page 2 holding pictures 10, 11 and 12.
    const QString folder = photoExplorerTestPictures(root, 12);
    PhotoExplorer list;
    list.selectForFavourite();
    EXPECT_EQ(list.mode(), PhotoExplorer::kSelectionMode);
    EXPECT_EQ(list.markPicture(0), QStringLiteral(":/image/unselete1.png"));
    // Row 1 of page 2 is picture 11; it stays selected across page turns.
    photoExplorerTestKey(list, 14);
    photoExplorerTestKey(list, 12);
    EXPECT_EQ(list.markPicture(1), QStringLiteral(":/image/selete.png"));
    // Page 1 has other pictures in the same rows, so the mark seen after coming back must come
    // from the stored selection and not from a leftover image.
    photoExplorerTestKey(list, 15);
    photoExplorerTestKey(list, 14);
    EXPECT_EQ(list.markPicture(1), QStringLiteral(":/image/selete.png"));
    // Chosen twice: unselected again.
    photoExplorerTestKey(list, 12);
    // The first press takes r11 out and this one puts it back. Key 4 then adds r10, so the
    // selection reads r11, r10: the order of choosing, not that of the index.
    photoExplorerTestKey(list, 12);
    photoExplorerTestKey(list, 4);
    EXPECT_EQ(list.selection(), QStringList({folder + "/r11.png", folder + "/r10.png"}));
    EXPECT_EQ(list.selectionCount(), 2);
    // Key 10 ends selection mode: it stores the chosen pictures, empties the selection and goes
    // back to page 1.
    photoExplorerTestKey(list, 10);
    EXPECT_EQ(list.mode(), 0);
    EXPECT_EQ(list.page(), 1);
    EXPECT_EQ(list.selectionCount(), 0);
    const QStringList favourites =
        RecordsTestRoot::readLines(root.etc(QStringLiteral("/favouritesfileinfo")));
    EXPECT_EQ(favourites.count(QStringLiteral("r11.png")), 1);
    EXPECT_EQ(favourites.count(QStringLiteral("r10.png")), 1);

    // The same picture again: no second record.
    list.selectForFavourite();
    photoExplorerTestKey(list, 14);
    photoExplorerTestKey(list, 4);
    photoExplorerTestKey(list, 10);
    // The whole file is compared, so a duplicate record or a reordering would both show.
    EXPECT_EQ(RecordsTestRoot::readLines(root.etc(QStringLiteral("/favouritesfileinfo"))),
              favourites);
    // Key 10 with nothing selected only leaves selection mode.
    list.selectForFavourite();
    photoExplorerTestKey(list, 10);
    EXPECT_EQ(list.mode(), 0);
    EXPECT_EQ(list.markPicture(0), QStringLiteral(":/image/button6.png"));
}
