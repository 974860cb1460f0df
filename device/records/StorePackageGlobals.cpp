#include "StorePackageGlobals.h"

#include <QFile>

#include <cstring>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "SystemStatusInfo.h"

int SystemCurStatusFlag = 0;
int SystemMenuStep = 0;
int SystemUpStatusFlag[SystemStatusStackSize] = {};
int SlotpressBusy = 0;
int StoreOnlineFlag = 0;
QString CurrentPackagePath;
QString StorePageText;
int LzopExtractState = 0;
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

void pushSystemStatus(int status) {
    if (SystemMenuStep >= 0 && SystemMenuStep < SystemStatusStackSize - 1) {
        SystemUpStatusFlag[SystemMenuStep] = SystemCurStatusFlag;
        SystemMenuStep += 1;
    }
    SystemCurStatusFlag = status;
}

void popSystemStatus() {
    if (SystemMenuStep > 0 && SystemMenuStep < SystemStatusStackSize) {
        SystemUpStatusFlag[SystemMenuStep] = 0;
        SystemMenuStep -= 1;
        SystemCurStatusFlag = SystemUpStatusFlag[SystemMenuStep];
    }
}
