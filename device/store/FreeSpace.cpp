#include "FreeSpace.h"

#include "DeviceRoot.h"
#include "Storage.h"

qint64 getFreeSpaceKB(int storage) {
    std::string mountPoint;
    if (storage == FreeSpaceSdCard) {
        mountPoint = DeviceRoot::sdCardMountPoint();
    } else if (storage == FreeSpaceFlash) {
        mountPoint = DeviceRoot::flashMountPoint();
    } else {
        return -1;
    }
    const int64_t bytes = Storage::instance().freeBytes(mountPoint);
    return bytes < 0 ? -1 : qint64(bytes / 1024);
}
