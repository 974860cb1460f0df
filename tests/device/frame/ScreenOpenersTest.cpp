// What the openers hand to the screens the program installs: the picture
// check the program gives, the picture and its position for the single
// view, the first thumbnail page.

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <string>

#include "BoardControl.h"
#include "DeviceRoot.h"
#include "FrameTestModal.h"
#include "ScratchFolder.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SimulatedBoard.h"

TEST(ScreenOpenersTest, PictureScreensGetTheProgramsCheckThePictureAndThePage) {
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("screen-openers-test");
    std::filesystem::remove_all(folder);
    DeviceRoot::setRoot(folder);
    std::filesystem::create_directories(DeviceRoot::dataEtc());
    std::filesystem::create_directories(folder + "/var/log");
    SimulatedBoard::writeState("battery", "780");
    BoardControl::reset();
    clearScreenStatus();

    QStringList checked;
    ScreenOpeners::pictureOpenable = [&](const QString &path) {
        checked << path;
        return path.endsWith(QLatin1String("yes.jpg"));
    };
    QString madePath;
    int madeIndex = -1;
    int madePage = -1;
    ScreenOpeners::screenFactories[18] = [&](int) {
        madePath = ScreenOpeners::PhotoViewPath;
        madeIndex = ScreenOpeners::PhotoViewIndex;
        return new QWidget;
    };
    ScreenOpeners::screenFactories[19] = [&](int) {
        madePage = ScreenOpeners::ViewImagePage;
        return new QWidget;
    };

    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    const QString no = card + QStringLiteral("/no.jpg");
    const QString yes = card + QStringLiteral("/yes.jpg");
    // Refused by the program's check (no file needs to exist): the message,
    // no screen, nothing pushed.
    frameTestAnswerNextModal();
    EXPECT_FALSE(screenOpeners.openPhotoView(no, 4));
    EXPECT_EQ(nullptr, PhotoViewWidget);
    EXPECT_EQ(0, SystemMenuStep);
    EXPECT_TRUE(madePath.isEmpty());

    EXPECT_TRUE(screenOpeners.openPhotoView(yes, 7));
    EXPECT_EQ(madePath, yes);
    EXPECT_EQ(7, madeIndex);
    EXPECT_NE(nullptr, PhotoViewWidget);
    EXPECT_EQ(1, SystemMenuStep);
    EXPECT_EQ((QStringList{no, yes}), checked);

    screenOpeners.openViewImage(3);
    EXPECT_EQ(3, madePage);
    EXPECT_NE(nullptr, ViewImageWidget);

    delete PhotoViewWidget;
    PhotoViewWidget = nullptr;
    delete ViewImageWidget;
    ViewImageWidget = nullptr;
    ScreenOpeners::screenFactories.erase(18);
    ScreenOpeners::screenFactories.erase(19);
    ScreenOpeners::pictureOpenable = nullptr;
    clearScreenStatus();
    DeviceRoot::setRoot(saved);
    std::filesystem::remove_all(folder);
}
