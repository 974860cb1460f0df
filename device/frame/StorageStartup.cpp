#include "StorageStartup.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <QString>

#include "DeviceRoot.h"
#include "MountTable.h"
#include "Storage.h"

StorageStartup::Sleeper StorageStartup::realSleeper() {
    return [](int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
}

int StorageStartup::mountSdCard(Storage &storage, std::string &sdDevice, const Sleeper &sleep) {
    const std::vector<std::string> devices = storage.sdDevices();
    if (devices.empty()) {
        return NoCardDevice;
    }
    for (const std::string &device : devices) {
        sdDevice = device;
        if (storage.mountVfat(device, DeviceRoot::sdCardMountPoint()) == 0) {
            return Mounted;
        }
        sleep(200);
        if (storage.mountVfat(device, DeviceRoot::sdCardMountPoint()) == 0) {
            return Mounted;
        }
    }
    sdDevice.clear();
    return MountFailed;
}

void StorageStartup::findSdCardDevice(std::string &device) {
    const std::string found = MountTable::deviceMountedOn(DeviceRoot::sdCardMountPoint());
    if (!found.empty()) {
        device = found;
    }
}

bool StorageStartup::checkAndMountFlash(Storage &storage, const std::string &device, bool mount,
                                        const std::vector<int> &failureStatuses) {
    int status = -1;
    for (int run = 0; run < 3; ++run) {
        status = storage.checkVfat(device);
        if (status == 0) {
            break;
        }
    }
    if (std::find(failureStatuses.begin(), failureStatuses.end(), status) !=
        failureStatuses.end()) {
        return true;
    }
    if (mount) {
        storage.mountVfat(device, DeviceRoot::flashMountPoint());
    }
    return false;
}

std::vector<int> StorageStartup::defaultCheckFailures() {
    return {-1, 1280};
}

int StorageStartup::ubiModuleFlagFor(const std::string &year, const std::string &month,
                                     const std::string &day) {
    if (year < "2010") {
        return 1;
    }
    if (year > "2010") {
        return 0;
    }
    const QString name = QString::fromStdString(month);
    for (const char *late : {"Oct", "Nov", "Dec"}) {
        if (name.compare(QLatin1String(late), Qt::CaseInsensitive) == 0) {
            return 0;
        }
    }
    return name.compare(QLatin1String("Sep"), Qt::CaseInsensitive) == 0 && day == "30" ? 0 : 1;
}

int StorageStartup::ubiModuleFlagForVersionLine(const std::string &line) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    std::string word;
    while (words >> word) {
        fields.push_back(word);
    }
    const auto field = [&fields](std::size_t number) {
        return number <= fields.size() ? fields[number - 1] : std::string();
    };
    return ubiModuleFlagFor(field(14), field(10), field(11));
}

int StorageStartup::probeKernelDate() {
    std::ifstream in(DeviceRoot::map("/proc/version"));
    std::string line;
    std::getline(in, line);
    return ubiModuleFlagForVersionLine(line);
}
