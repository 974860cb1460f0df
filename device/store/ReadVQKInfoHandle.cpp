#include "ReadVQKInfoHandle.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextCodec>
#include <QTimer>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "FileInfoManage.h"
#include "MainTimer.h"
#include "RecordPaths.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"

StorePackageHooks ReadVQKInfoHandle::hooks;
int ReadVQKInfoHandle::unpackDelayMs = 1000;
int ReadVQKInfoHandle::failureDelayMs = 2000;

ReadVQKInfoHandle::ReadVQKInfoHandle(QWidget *parent) : QWidget(parent) {}

ReadVQKInfoHandle::~ReadVQKInfoHandle() = default;

QString ReadVQKInfoHandle::mountPath(const QString &fileName, const QString &folder) {
    QString mounted = folder;
    if (folder.startsWith(QLatin1String("/sd/"))) {
        mounted = RecordPaths::sdCard() + QLatin1Char('/') + folder.mid(4);
    } else if (folder.startsWith(QLatin1String("/flash/"))) {
        mounted = RecordPaths::flash() + QLatin1Char('/') + folder.mid(7);
    } else {
        // A folder in the device's own mount form (what the file explorer
        // and the shelves name) is found below the device root, as the
        // short forms above are: on a desktop the card is a staged folder.
        for (const std::string &mount :
             {DeviceRoot::sdCardMountPoint(), DeviceRoot::flashMountPoint()}) {
            const QString point = QString::fromStdString(mount);
            if (folder == point || folder.startsWith(point + QLatin1Char('/'))) {
                mounted = QFile::decodeName(QByteArray::fromStdString(
                    DeviceRoot::map(QFile::encodeName(folder).toStdString())));
                break;
            }
        }
    }
    if (!mounted.endsWith(QLatin1Char('/'))) {
        mounted += QLatin1Char('/');
    }
    return mounted + fileName;
}

void ReadVQKInfoHandle::openPackage(const QString &fileName, const QString &folder) {
    qDebug() << "openPackage" << fileName << folder;
    if (fileName.isEmpty() || folder.isEmpty() || !hooks.makeLoadingDialog) {
        return;
    }
    openerStatus = SystemCurStatusFlag;
    pushScreenStatus(6);
    StoreOnlineFlag = 0;
    packagePath = mountPath(fileName, folder);
    loadingDialog = hooks.makeLoadingDialog();
    if (loadingDialog == nullptr) {
        return;
    }
    QTimer::singleShot(unpackDelayMs, this, &ReadVQKInfoHandle::WifiDecodeJason_slot);
    if (loadingDialog->exec() != 0) {
        const QString pageFile = StorePageFolder + QStringLiteral("home.json");
        qDebug() << pageFile;
        if (setStorePageFilePath(pageFile)) {
            showPage();
        }
    }
    delete loadingDialog;
    loadingDialog = nullptr;
}

void ReadVQKInfoHandle::showPage() {
    qDebug() << "init TemplateWidget";
    if (!hooks.makePageWindow) {
        return;
    }
    // A page window still open from an earlier package gives way, so that
    // no window is left behind without its pointer.
    if (StoreTemplateWidget != nullptr) {
        StoreTemplateWidget->hide();
        StoreTemplateWidget->deleteLater();
        StoreTemplateWidget = nullptr;
    }
    StoreTemplateWidget = hooks.makePageWindow();
    if (StoreTemplateWidget == nullptr) {
        return;
    }
    StoreTemplateWidget->setGeometry(0, 0, 600, 800);
    // The handler belongs to the screen the package was opened from, which
    // may go before the page does (the card pulled, home): the page then
    // has no one to replace it.
    QPointer<ReadVQKInfoHandle> handler(this);
    StoreTemplateWidget->onReplace([handler](const QString &pageFile) {
        if (handler) {
            handler->NetWidget_slot(pageFile);
        }
    });
    StoreTemplateWidget->show();
}

void ReadVQKInfoHandle::WifiDecodeJason_slot() {
    qDebug() << "vqkAbsolutePath" << packagePath;
    CurrentPackagePath.clear();
    if (DecodeJasonFile(packagePath) == 0) {
        SlotpressBusy = 0;
        if (loadingDialog != nullptr) {
            loadingDialog->setMessageImage(QStringLiteral(":/image/mmfail.bmp"));
        }
        QTimer::singleShot(failureDelayMs, this, &ReadVQKInfoHandle::WifiDecodeError);
        popScreenStatus();
        return;
    }
    const QString target = packagePath + QStringLiteral("quillocover.bmp");
    const QString source = StorePageFolder + QStringLiteral("quillocover.bmp");
    // The cover goes beside the package only when it is a cover's size and
    // the package's storage has room for it.
    const QFileInfo cover(source);
    if (!QFileInfo::exists(target) && cover.isFile() && cover.size() <= StorePackageCoverLimit &&
        storePackageHasRoom(QFileInfo(target).path(), cover.size())) {
        DeviceCommands::instance().installCopy(QFile::encodeName(source).toStdString(),
                                               QFile::encodeName(target).toStdString());
    }
    // Opened from the newspaper shelf, the package is registered in its
    // category database as it closes: the database is readied meanwhile,
    // beside the reader.
    if (openerStatus == 6) {
        const QString database = FileInfoManage::categoryDatabaseFor(CurrentPackagePath);
        if (!database.isEmpty()) {
            FileInfoManage::prepareCategoryDatabaseLater(database);
        }
    }
    if (loadingDialog != nullptr) {
        loadingDialog->accept();
    }
    qDebug() << "Jason decode OK";
}

void ReadVQKInfoHandle::WifiDecodeError() {
    if (loadingDialog != nullptr) {
        loadingDialog->close();
    }
}

int ReadVQKInfoHandle::DecodeJasonFile(const QString &path) {
    qDebug() << "decode Jason File!"
             << "vqkDir" << path;
    StorePageText.clear();
    LzopExtractState = 0;
    CurrentPackagePath = path;
    const std::string unpacker = DevicePaths::packageUnpacker();
    const QByteArray packageBytes = QFile::encodeName(path);
    DeviceCommands::instance().run(unpacker, {"-x", packageBytes.toStdString()});
    static QTextCodec *const gb2312 = QTextCodec::codecForName("GB2312");
    const QString homeJson = StorePageFolder + QStringLiteral("home.json");
    QByteArray homeBytes =
        gb2312 != nullptr ? gb2312->fromUnicode(homeJson) : QFile::encodeName(homeJson);
    const int zero = homeBytes.indexOf('\0');
    if (zero >= 0) {
        homeBytes.truncate(zero);
    }
    int result = 0;
    // The unpacker's buffers hold 255 bytes of path: a longer one fails
    // this package rather than naming another file.
    if (hooks.unpack && packageBytes.size() < 256 && homeBytes.size() < 256) {
        const QList<QByteArray> arguments = {QByteArray(unpacker.c_str()), QByteArrayLiteral("-x"),
                                             packageBytes, homeBytes};
        for (int i = 0; i < arguments.size(); ++i) {
            qDebug() << "DecodeJasonFile" << i << arguments.at(i);
        }
        result = hooks.unpack(arguments);
    }
    qDebug() << "after lzop lzop_result is" << result;
    if (result == 1) {
        return 1;
    }
    qDebug() << "lzop error result 0";
    if (hooks.freeStorePackageBuffers) {
        hooks.freeStorePackageBuffers();
    }
    return 0;
}

void ReadVQKInfoHandle::NetWidget_slot(const QString &pageFile) {
    qDebug() << "netWorkWidget_slot";
    if (setStorePageFilePath(pageFile)) {
        showPage();
    }
}
