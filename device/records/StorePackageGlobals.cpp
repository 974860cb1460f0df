#include "StorePackageGlobals.h"

#include <QFile>

#include <cstring>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "Storage.h"
#include "StorePackageHooks.h"
#include "SystemStatusInfo.h"

int StoreOnlineFlag = 0;
QString CurrentPackagePath;
QString StorePageText;
int LzopExtractState = 0;
StorePageWindow *StoreTemplateWidget = nullptr;
char StorePageFilePath[StorePageFilePathSize] = "/etc/1.json";
QString StorePageFolder;

void initStorePageFolder(const SystemStatusInfo &info) {
    StorePageFolder =
        info.Arm2416Flag != 0
            ? QString::fromStdString(DeviceRoot::dataRoot()) + QStringLiteral("flash/vq_book/")
            : QString::fromStdString(DevicePaths::rootFlashFolder()) + QStringLiteral("/vq_book/");
}

bool setStorePageFilePath(const QString &path) {
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= StorePageFilePathSize || bytes.contains('\0')) {
        return false;
    }
    std::memset(StorePageFilePath, 0, StorePageFilePathSize);
    std::memcpy(StorePageFilePath, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

bool storePackageHasRoom(const QString &folder, qint64 bytes) {
    const int64_t free =
        Storage::instance().freeBytes(DeviceRoot::unmap(QFile::encodeName(folder).toStdString()));
    // Unknown free space refuses nothing: the write itself then fails on a
    // full medium, and what it began is removed.
    return free < 0 || free >= bytes;
}
