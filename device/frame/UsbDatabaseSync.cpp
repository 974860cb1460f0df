#include "UsbDatabaseSync.h"

#include <sqlite3.h>

#include <filesystem>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"

namespace {

// Modification time to the nanosecond and size: a PC that rewrites a file
// within the same second still changes it.
std::string usbDatabaseSyncStamp(const std::string &path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::string();
    }
    const auto size = std::filesystem::file_size(path, error);
    return std::to_string(time.time_since_epoch().count()) + ":" + std::to_string(error ? 0 : size);
}

std::string usbDatabaseSyncHome(const std::string &name) {
    return DevicePaths::booksDatabaseFolder() + "/" + name;
}

std::string usbDatabaseSyncFlash(const std::string &name) {
    return DeviceRoot::flash() + "/" + name;
}

} // namespace

const std::vector<std::string> &UsbDatabaseSync::databaseNames() {
    static const std::vector<std::string> names = {"books.db",   "newspaper.db", "finance.db",
                                                   "life.db",    "picture.db",   "music.db",
                                                   "network.db", "state.db"};
    return names;
}

std::vector<std::string> UsbDatabaseSync::exportDatabases() {
    exportStamps_.clear();
    std::vector<std::string> copied;
    std::error_code error;
    if (!std::filesystem::exists(usbDatabaseSyncHome("books.db"), error)) {
        return copied;
    }
    for (const std::string &name : databaseNames()) {
        const std::string home = usbDatabaseSyncHome(name);
        const std::string flash = usbDatabaseSyncFlash(name);
        if (std::filesystem::exists(home, error) &&
            DeviceCommands::instance().installCopy(home, flash)) {
            exportStamps_[name] = usbDatabaseSyncStamp(flash);
            copied.push_back(name);
        }
    }
    DeviceCommands::instance().syncFileSystems();
    return copied;
}

std::vector<std::string> UsbDatabaseSync::importChanged() {
    std::vector<std::string> copied;
    for (const std::string &name : databaseNames()) {
        const auto exported = exportStamps_.find(name);
        const std::string flash = usbDatabaseSyncFlash(name);
        if (exported == exportStamps_.end() || usbDatabaseSyncStamp(flash).empty() ||
            usbDatabaseSyncStamp(flash) == exported->second) {
            continue;
        }
        const std::string home = usbDatabaseSyncHome(name);
        if (isSound(flash, tablesOf(home)) && DeviceCommands::instance().installCopy(flash, home)) {
            copied.push_back(name);
        }
    }
    exportStamps_.clear();
    DeviceCommands::instance().syncFileSystems();
    return copied;
}

std::vector<std::string> UsbDatabaseSync::tablesOf(const std::string &path) {
    std::vector<std::string> tables;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                               -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char *text = sqlite3_column_text(statement, 0);
                tables.emplace_back(text != nullptr ? reinterpret_cast<const char *>(text) : "");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return tables;
}

bool UsbDatabaseSync::isSound(const std::string &path, const std::vector<std::string> &tables) {
    sqlite3 *db = nullptr;
    bool sound = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (sound) {
        sqlite3_stmt *statement = nullptr;
        sound =
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr &&
            std::string(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) == "ok";
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    if (!sound) {
        return false;
    }
    const std::vector<std::string> present = tablesOf(path);
    for (const std::string &table : tables) {
        bool found = false;
        for (const std::string &name : present) {
            found = found || name == table;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
