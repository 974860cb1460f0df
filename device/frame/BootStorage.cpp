#include "BootStorage.h"

#include <unistd.h>

#include <filesystem>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "KernelModules.h"
#include "MaintenanceProgram.h"
#include "MountTable.h"
#include "Storage.h"
#include "StorageStartup.h"

const std::vector<std::string> &BootStorage::coverNames() {
    static const std::vector<std::string> names = {"bookcover.db", "newspapercover.db",
                                                   "financecover.db", "lifecover.db"};
    return names;
}

std::vector<std::string> BootStorage::ensureCovers(const std::string &mediumFolder) {
    std::vector<std::string> copied;
    const std::string covers = mediumFolder + "/quillocover";
    std::error_code error;
    std::filesystem::create_directories(covers, error);
    for (const std::string &name : coverNames()) {
        const std::string target = covers + "/" + name;
        if (!std::filesystem::exists(target, error) &&
            DeviceCommands::instance().installCopy(DevicePaths::factoryCovers() + "/" + name,
                                                   target)) {
            copied.push_back(name);
        }
    }
    if (!copied.empty()) {
        DeviceCommands::instance().syncFileSystems();
    }
    return copied;
}

BootStorage::Result BootStorage::run(const Settings &settings) {
    Result result;
    Storage &storage = Storage::instance();
    result.maintenanceOutcome =
        MaintenanceProgram::runIfTrusted(DevicePaths::cardMaintenanceProgram(),
                                         settings.maintenanceKeyHex, DeviceCommands::instance());
    // The mount points belong to root; only root can and needs to say so,
    // and only the mount points themselves, never what a card holds.
    if (::geteuid() == 0) {
        for (const std::string &point : {DeviceRoot::sdCard(), DeviceRoot::flash()}) {
            if (::chown(point.c_str(), 0, 0) != 0) {
                continue; // a missing mount point is made by its first mount
            }
        }
    }
    StorageStartup::mountSdCard(storage, result.sdCardDevice, StorageStartup::realSleeper());
    StorageStartup::findSdCardDevice(result.sdCardDevice);

    if (settings.board2416) {
        std::string flash = DevicePaths::flashBlockDevice2416();
        if (settings.flashMtd7) {
            result.ubiModuleFlag = StorageStartup::probeKernelDate();
            KernelModules::instance().insert(result.ubiModuleFlag == 1 ? DevicePaths::ubiModule()
                                                                       : DevicePaths::ubiModule8k(),
                                             {"mtd=\"user space\""});
            flash = DevicePaths::flashBlockDevice2416Ubi();
        }
        result.flashCheckFailed =
            StorageStartup::checkAndMountFlash(storage, flash, true, settings.checkFailures);
    } else {
        const bool failed = StorageStartup::checkAndMountFlash(
            storage, DevicePaths::flashBlockDevice(), settings.flashEnable, settings.checkFailures);
        result.flashCheckFailed = settings.flashEnable && failed;
    }

    // Only on a medium that is mounted: written below a bare mount point,
    // the covers would make it refuse the card put in later (and would hide
    // beneath the medium once it mounts).
    if (!MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint()).empty()) {
        ensureCovers(DeviceRoot::sdCard());
    }
    if (settings.flashEnable &&
        !MountTable::deviceMountedOn(DeviceRoot::flashMountPoint()).empty()) {
        ensureCovers(DeviceRoot::flash());
    }
    if (settings.netMode == 1) {
        DeviceCommands::instance().run(DevicePaths::wifiPowerOff(), {});
    }
    return result;
}
