/*
 * Checks that paths written with the device's mount points are turned into paths under the current
 * device root when a picture file is touched. The mapping is tested by itself first, then through
 * the picture label, the thumbnail maker and the list, which take the same index path. The list
 * hands on the index path unchanged, so mapping is left to the code that reads the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QKeyEvent>

#include "../records/RecordsTestRoot.h"
#include "DeviceRoot.h"
#include "FileOpenInfoCategory.h"
#include "PhotoExplorer.h"
#include "PhotoViewLabel.h"
#include "PictureScreenHooks.h"
#include "PictureThumbnail.h"
#include "ScreenStatus.h"

// The program's file index names the card and the flash as the device does
// (the mount points, not mapped); under a device root other than "/" the picture screens
// still find, size, open and place those pictures.
TEST(PictureFilePathTest, DeviceFormIndexPathsLieUnderTheDeviceRoot) {
    recordsTestApplication();
    RecordsTestRoot root;
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    const QString flash = QString::fromStdString(DeviceRoot::flashMountPoint());
    const QString mappedCard = QString::fromStdString(DeviceRoot::sdCard());
    struct Case {
        QString path;
        QString file;
    };
    // Mount point prefixes are replaced, while a path already mapped or outside both mount points
    // comes back unchanged. The last case has "x" directly after the card's mount point: a prefix
    // counts only when it ends at a path separator.
    const Case cases[] = {
        {card + "/Photos/a.jpg", mappedCard + "/Photos/a.jpg"},
        {flash + "/pics/b.png", QString::fromStdString(DeviceRoot::flash()) + "/pics/b.png"},
        {mappedCard + "/Photos/a.jpg", mappedCard + "/Photos/a.jpg"},
        {QStringLiteral("/tmp/other.png"), QStringLiteral("/tmp/other.png")},
        {card + "x/c.png", card + "x/c.png"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pictureFilePath(c.path), c.file) << c.path.toStdString();
    }
    // Places are shown the same way for device-form folders as for mapped ones, including the
    // trailing slash for the card itself.
    EXPECT_EQ(PhotoExplorer::locationOf(card + "/DCIM/100"), QLatin1String("/sd/DCIM/100"));
    EXPECT_EQ(PhotoExplorer::locationOf(card), QLatin1String("/sd/"));
    EXPECT_EQ(PhotoExplorer::locationOf(flash + "/pics"), QLatin1String("/flash/pics"));

    // A real picture named in device form: sized, decoded and thumbnailed.
    QDir().mkpath(mappedCard + "/Photos");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(mappedCard + "/Photos/a.png"));
    const QString indexPath = card + "/Photos/a.png";
    EXPECT_TRUE(PhotoViewLabel::openable(indexPath));
    EXPECT_EQ(PhotoViewLabel::loadLimited(indexPath).size(), QSize(40, 30));
    // The failure picture is white and the real one black, so the pixel at the thumbnail's centre
    // tells which of them was drawn.
    QImage failure(8, 8, QImage::Format_RGB32);
    failure.fill(Qt::white);
    const QImage thumbnail = PictureThumbnail::make(indexPath, failure);
    EXPECT_NE(thumbnail, failure);
    EXPECT_EQ(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2),
              QColor(Qt::black));
    EXPECT_FALSE(PhotoViewLabel::openable(card + "/Photos/missing.png"));

    // The list opens the row's picture by its index path.
    RecordsTestRoot::writeLines(root.etc(QStringLiteral("/fileopeninfo")),
                                {QStringLiteral("Pictures:"), card + "/Photos",
                                 QStringLiteral("a.png"), QStringLiteral("0"), QString(),
                                 QStringLiteral("EndPictures:")});
    // The list relies on the category table next to the index file, so entry 3 gets the section's
    // name and its count of one picture.
    fileOpenInfoCategories[3].name = QStringLiteral("Pictures:");
    fileOpenInfoCategories[3].count = 1;
    PictureScreenHooks &hooks = pictureScreenHooks();
    QStringList opened;
    std::vector<int> messages;
    hooks.openPhotoView = [&](const QString &path, int) { opened << path; };
    hooks.showMessage = [&](int kind) { messages.push_back(kind); };
    {
        // The inner block ends the list's life before the hooks are reset, and the callbacks refer
        // to the locals declared above.
        PhotoExplorer list;
        QKeyEvent press(QEvent::KeyPress, 4, Qt::NoModifier);
        QCoreApplication::sendEvent(&list, &press);
    }
    hooks = PictureScreenHooks();
    clearScreenStatus();
    // The opener receives the path in device form, as the index has it, and no message is shown
    // because the mapped file was found.
    EXPECT_EQ(opened, QStringList{indexPath});
    EXPECT_TRUE(messages.empty());
}
