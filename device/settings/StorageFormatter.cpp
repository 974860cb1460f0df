#include "StorageFormatter.h"

#include <QCoreApplication>
#include <QDebug>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "KernelModules.h"
#include "MenuDialogHooks.h"
#include "MountTable.h"
#include "SettingsFrameHooks.h"
#include "Storage.h"
#include "StorageFormat.h"

namespace {

void storageFormatterMessage(const char *text) {
    runMenuMessage(46, QCoreApplication::translate("MySettings", text));
}

StorageFormatter::Result storageFormatterFailed(const char *step, const std::string &device,
                                                const std::string &mountPoint) {
    qDebug() << "StorageFormatter: failed at" << step;
    if (!device.empty()) {
        Storage::instance().mountVfat(device, mountPoint);
    }
    storageFormatterMessage("Format failed!");
    return StorageFormatter::Failed;
}

} // namespace

std::string StorageFormatter::volumeLabel(const QString &deviceName) {
    QByteArray latin1;
    for (const QChar c : deviceName) {
        latin1 += c.unicode() < 256 ? char(c.unicode()) : '?';
    }
    return StorageFormat::fatVolumeLabel(latin1.toStdString());
}

StorageFormatter::Result StorageFormatter::format(int target, const QString &deviceName) {
    const std::string label = volumeLabel(deviceName);
    SettingsFrameHooks &hooks = settingsFrameHooks();
    if (target != 0 && target != 1) {
        return NothingToDo;
    }
    if (hooks.musicState && hooks.musicState() == 1 && hooks.stopMusic) {
        hooks.stopMusic();
    }
    Storage &storage = Storage::instance();
    StorageFormat &format = StorageFormat::instance();
    if (target == 0) {
        const std::string mountPoint = DeviceRoot::sdCardMountPoint();
        const std::string device = MountTable::deviceMountedOn(mountPoint);
        if (device.empty()) {
            storageFormatterMessage("SD card does not exist!!!");
            return NoCard;
        }
        if (!storage.unmount(mountPoint)) {
            return storageFormatterFailed("umount", std::string(), mountPoint);
        }
        storageFormatterMessage("Formatting sd card diskette,please waiting...");
        if (format.formatVfat(device, label) != 0) {
            return storageFormatterFailed("mkfs.vfat", device, mountPoint);
        }
        if (storage.mountVfat(device, mountPoint) != 0) {
            storageFormatterMessage("Format failed!");
        }
    } else {
        const std::string mountPoint = DeviceRoot::flashMountPoint();
        const bool ubi = hooks.board2416 && hooks.flashUbi;
        const std::string device = ubi               ? DevicePaths::flashBlockDevice2416Ubi()
                                   : hooks.board2416 ? DevicePaths::flashBlockDevice2416()
                                                     : DevicePaths::flashBlockDevice();
        if (ubi) {
            storageFormatterMessage("Formatting flash diskette,please waiting...");
        }
        // Nothing mounted there is no failure: the flash may be gone already.
        const bool mounted = !MountTable::deviceMountedOn(mountPoint).empty();
        if (mounted && !storage.unmount(mountPoint)) {
            return storageFormatterFailed("umount", std::string(), mountPoint);
        }
        if (!ubi) {
            storageFormatterMessage("Formatting flash diskette,please waiting...");
        } else {
            KernelModules &modules = KernelModules::instance();
            const std::string module =
                hooks.oldUbiModule ? DevicePaths::ubiModule() : DevicePaths::ubiModule8k();
            // The UBI layer goes before the erase, under whichever name
            // it was loaded.
            for (const std::string &name :
                 {std::string("ubi"), KernelModules::canonicalName(module)}) {
                if (modules.isLoaded(name) && modules.remove(name) != 0) {
                    return storageFormatterFailed("rmmod", device, mountPoint);
                }
            }
            if (format.eraseFlash(DeviceRoot::deviceNodePath("mtd6")) != 0) {
                return storageFormatterFailed("flash_eraseall", std::string(), mountPoint);
            }
            if (modules.insert(module, {"mtd=user space"}) != 0) {
                return storageFormatterFailed("insmod", std::string(), mountPoint);
            }
            if (format.makeUbiVolume(DeviceRoot::deviceNodePath("ubi0"), "user") != 0) {
                return storageFormatterFailed("ubimkvol", std::string(), mountPoint);
            }
        }
        if (format.formatVfat(device, label) != 0) {
            return storageFormatterFailed("mkfs.vfat", ubi ? std::string() : device, mountPoint);
        }
        if (storage.mountVfat(device, mountPoint) != 0) {
            storageFormatterMessage("Format failed!");
        }
    }
    if (hooks.rebuildMediaIndex) {
        hooks.rebuildMediaIndex();
    }
    return Formatted;
}
