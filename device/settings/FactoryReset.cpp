/*
 * Puts the data folder back to its factory state and restarts the device. Everything is checked
 * before the first deletion; then the visible entries go, the deletions are flushed and the
 * factory entries are copied in.
 */
#include "FactoryReset.h"

#include <QDebug>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DevicePower.h"
#include "DeviceRoot.h"

namespace {

bool factoryResetHidden(const std::filesystem::path &entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name[0] == '.';
}

} // namespace

bool FactoryReset::isSafeDataFolder(const QString &dataFolder) {
    namespace fs = std::filesystem;
    if (dataFolder.trimmed().isEmpty()) {
        return false;
    }
    std::error_code error;
    // The path is resolved before it is judged, so links and ".." can't hide where it leads:
    // "/mnt/.." becomes "/" and is refused.
    const fs::path data = fs::weakly_canonical(fs::path(dataFolder.toStdString()), error);
    return !error && !data.empty() && data != data.root_path() && data.has_relative_path();
}

bool FactoryReset::restoreDataFolder(const QString &dataFolder, const QString &factoryFolder) {
    namespace fs = std::filesystem;
    if (!isSafeDataFolder(dataFolder)) {
        qDebug() << "FactoryReset: refused data folder" << dataFolder;
        return false;
    }
    std::error_code error;
    // Deleting works on the resolved path, the same form that was checked above.
    const fs::path data = fs::weakly_canonical(fs::path(dataFolder.toStdString()), error);
    const fs::path factory(factoryFolder.toStdString());
    // Without a factory copy there would be nothing to put back, so this has to come before the
    // deletions.
    if (!fs::is_directory(factory, error) || !fs::is_directory(data, error)) {
        return false;
    }
    for (const auto &entry : fs::directory_iterator(data, error)) {
        if (!factoryResetHidden(entry.path())) {
            fs::remove_all(entry.path(), error);
        }
    }
    DeviceCommands::instance().syncFileSystems();
    // With these options a folder that is already there is merged into, and files of the same name
    // are replaced.
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    for (const auto &entry : fs::directory_iterator(factory, error)) {
        if (!factoryResetHidden(entry.path())) {
            fs::copy(entry.path(), data / entry.path().filename(), options, error);
        }
    }
    // The loop above passes over hidden entries, so this folder is copied on its own. Files that
    // exist only in the kept folder stay.
    const fs::path engine = factory / ".Folivant";
    if (fs::is_directory(engine, error)) {
        fs::create_directories(data / ".Folivant", error);
        fs::copy(engine, data / ".Folivant", options, error);
    }
    return true;
}

void FactoryReset::run() {
    const QString data = QString::fromStdString(DeviceRoot::map(DeviceRoot::dataFolder()));
    const QString factory = QString::fromStdString(DevicePaths::factoryData());
    if (restoreDataFolder(data, factory)) {
        DeviceCommands::instance().syncFileSystems();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The restart follows even when the restore was refused, so run ends the same way in both
    // cases.
    DevicePower::instance().reboot();
}
