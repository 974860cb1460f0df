#include <gtest/gtest.h>

#include <QEventLoop>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "MainTimer.h"
#include "ReadVQKInfoHandle.h"
#include "RecordsTestRoot.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "SystemStatusInfo.h"

namespace {

// The loading message: its modal run is an event loop that accept() and
// close() end.
class PackageTestDialog : public PackageLoadingDialog {
public:
    explicit PackageTestDialog(QStringList *log) : myLog(log) { SlotpressBusy = 1; }
    ~PackageTestDialog() override { *myLog << "dialog deleted"; }
    int exec() override {
        *myLog << "dialog shown";
        return myLoop.exec();
    }
    void accept() override { myLoop.exit(1); }
    void close() override {
        *myLog << "dialog closed";
        myLoop.exit(0);
    }
    void setMessageImage(const QString &picture) override { *myLog << "image " + picture; }

private:
    QStringList *myLog;
    QEventLoop myLoop;
};

class PackageTestWindow : public StorePageWindow {
public:
    explicit PackageTestWindow(QStringList *log) : myLog(log) {
        *myLog << QStringLiteral("page %1").arg(StorePageFilePath);
    }
    void setGeometry(int x, int y, int width, int height) override {
        *myLog << QStringLiteral("geometry %1 %2 %3 %4").arg(x).arg(y).arg(width).arg(height);
    }
    void show() override { *myLog << "page shown"; }
    void hide() override { *myLog << "page hidden"; }
    void deleteLater() override {
        *myLog << "page deleted";
        delete this;
    }
    void onReplace(std::function<void(const QString &)> replace) override {
        replaceWith = std::move(replace);
    }
    std::function<void(const QString &)> replaceWith;

private:
    QStringList *myLog;
};

class PackageTestCommands : public DeviceCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override {
        QString line = QString::fromStdString(program);
        for (const std::string &a : arguments) {
            line += " " + QString::fromStdString(a);
        }
        runs << line;
        return 0;
    }
    void syncFileSystems() override {}
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
    QStringList runs;
};

class ReadVQKInfoHandleTest : public testing::Test {
protected:
    void SetUp() override {
        recordsTestApplication();
        DeviceCommands::setInstance(&commands);
        SystemStatusInfo info;
        savedFolder = StorePageFolder;
        initStorePageFolder(info);
        ReadVQKInfoHandle::unpackDelayMs = 0;
        ReadVQKInfoHandle::failureDelayMs = 0;
        ReadVQKInfoHandle::hooks.makeLoadingDialog = [this] { return new PackageTestDialog(&log); };
        ReadVQKInfoHandle::hooks.makePageWindow = [this] {
            window = new PackageTestWindow(&log);
            return window;
        };
        ReadVQKInfoHandle::hooks.unpack = [this](const QList<QByteArray> &arguments) {
            unpacked = arguments;
            if (unpackResult == 1) {
                RecordsTestRoot::write(StorePageFolder + "home.json", "{}");
                RecordsTestRoot::write(StorePageFolder + "quillocover.bmp", "new cover");
            }
            return unpackResult;
        };
        ReadVQKInfoHandle::hooks.freeStorePackageBuffers = [this] { log << "buffers freed"; };
        SystemCurStatusFlag = 3;
        SystemMenuStep = 1;
        SystemUpStatusFlag[0] = 1;
        SlotpressBusy = 0;
        StoreTemplateWidget = nullptr;
        setStorePageFilePath("/etc/1.json");
    }
    void TearDown() override {
        delete StoreTemplateWidget;
        StoreTemplateWidget = nullptr;
        ReadVQKInfoHandle::hooks = StorePackageHooks();
        ReadVQKInfoHandle::unpackDelayMs = 1000;
        ReadVQKInfoHandle::failureDelayMs = 2000;
        DeviceCommands::setInstance(nullptr);
        SystemCurStatusFlag = 0;
        // Put back: a later test's page window or link would make this
        // test's folder again, after its root was removed.
        StorePageFolder = savedFolder;
    }

    RecordsTestRoot root;
    QString savedFolder;
    PackageTestCommands commands;
    QStringList log;
    QList<QByteArray> unpacked;
    int unpackResult = 1;
    PackageTestWindow *window = nullptr;
};

} // namespace

TEST_F(ReadVQKInfoHandleTest, FolderMapping) {
    const QString card = root.card();
    const QString flash = root.flash();
    const QString cardMount = QString::fromStdString(DeviceRoot::sdCardMountPoint());
    const QString flashMount = QString::fromStdString(DeviceRoot::flashMountPoint());
    struct Case {
        QString folder;
        QString path;
    };
    const Case cases[] = {
        {"/sd/", card + "/a.vqk"},
        {"/sd/news", card + "/news/a.vqk"},
        {"/flash/", flash + "/a.vqk"},
        {"/flash/x/", flash + "/x/a.vqk"},
        {card + "/x/", card + "/x/a.vqk"},
        {"/sdcard", "/sdcard/a.vqk"},
        // The device's mount form, as the file explorer names a folder.
        {cardMount + "/QuilloDownload/", card + "/QuilloDownload/a.vqk"},
        {cardMount, card + "/a.vqk"},
        {flashMount + "/x", flash + "/x/a.vqk"},
        {cardMount + "x/", cardMount + "x/a.vqk"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.path, ReadVQKInfoHandle::mountPath("a.vqk", c.folder))
            << c.folder.toStdString();
    }
}

TEST_F(ReadVQKInfoHandleTest, OpensThePackageAndItsFirstPage) {
    const QString news = root.card("/news");
    RecordsTestRoot::write(news + "/day1.vqk", "package");
    ReadVQKInfoHandle handle;
    handle.openPackage("day1.vqk", "/sd/news");
    EXPECT_EQ(news + "/day1.vqk", CurrentPackagePath);
    EXPECT_EQ(4, unpacked.size());
    EXPECT_EQ(QByteArray("-x"), unpacked.value(1));
    EXPECT_EQ(QFile::encodeName(news + "/day1.vqk"), unpacked.value(2));
    EXPECT_EQ(QFile::encodeName(StorePageFolder + "home.json"), unpacked.value(3));
    ASSERT_EQ(1, commands.runs.size());
    EXPECT_EQ(QString::fromStdString(DevicePaths::packageUnpacker()) + " -x " + news + "/day1.vqk",
              commands.runs.at(0));
    EXPECT_EQ(QByteArray("new cover"), RecordsTestRoot::read(news + "/day1.vqkquillocover.bmp"));
    EXPECT_EQ(QFile::encodeName(StorePageFolder + "home.json"), QByteArray(StorePageFilePath));
    EXPECT_EQ((QStringList{"dialog shown", "page " + StorePageFolder + "home.json",
                           "geometry 0 0 600 800", "page shown", "dialog deleted"}),
              log);
    EXPECT_EQ(6, SystemCurStatusFlag);
    EXPECT_EQ(2, SystemMenuStep);
    EXPECT_EQ(0, StoreOnlineFlag);

    // The page asks for another: the old window goes, a new one comes.
    log.clear();
    ASSERT_NE(nullptr, window);
    window->replaceWith(news + "/next.json");
    EXPECT_EQ((QStringList{"page hidden", "page deleted", "page " + news + "/next.json",
                           "geometry 0 0 600 800", "page shown"}),
              log);

    // A cover already there is kept; the page window of the earlier
    // package gives way to the new one.
    RecordsTestRoot::write(news + "/day1.vqkquillocover.bmp", "old cover");
    log.clear();
    handle.openPackage("day1.vqk", news);
    EXPECT_EQ(QByteArray("old cover"), RecordsTestRoot::read(news + "/day1.vqkquillocover.bmp"));
    EXPECT_EQ((QStringList{"dialog shown", "page hidden", "page deleted",
                           "page " + StorePageFolder + "home.json", "geometry 0 0 600 800",
                           "page shown", "dialog deleted"}),
              log);
}

TEST_F(ReadVQKInfoHandleTest, AFailedUnpackingRestoresTheScreenState) {
    unpackResult = 2;
    ReadVQKInfoHandle handle;
    handle.openPackage("bad.vqk", "/flash/");
    EXPECT_EQ(3, SystemCurStatusFlag);
    EXPECT_EQ(1, SystemMenuStep);
    EXPECT_EQ(0, SlotpressBusy);
    EXPECT_EQ(root.flash("/bad.vqk"), CurrentPackagePath);
    EXPECT_EQ(QByteArray("/etc/1.json"), QByteArray(StorePageFilePath));
    EXPECT_EQ(nullptr, StoreTemplateWidget);
    EXPECT_EQ((QStringList{"dialog shown", "buffers freed", "image :/image/mmfail.bmp",
                           "dialog closed", "dialog deleted"}),
              log);

    // An empty name or folder does nothing at all.
    log.clear();
    handle.openPackage("", "/sd/");
    handle.openPackage("a.vqk", "");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(1, SystemMenuStep);
}
