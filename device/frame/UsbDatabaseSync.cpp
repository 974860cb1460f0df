#include "UsbDatabaseSync.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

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

// A database from outside opened for reading alone: nothing it holds runs
// (no trigger, no view, no function its schema names that could have an
// effect), and the schema cannot be written through this connection.
sqlite3 *usbDatabaseSyncOpenGuarded(const std::string &path) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return db;
}

std::string usbDatabaseSyncText(sqlite3_stmt *statement, int column) {
    const unsigned char *text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char *>(text) : std::string();
}

std::string usbDatabaseSyncLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Names come from the file itself: quoted, never pasted into the statement.
std::string usbDatabaseSyncQuoted(const std::string &name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

struct UsbDatabaseSyncEntry {
    std::string type;
    std::string name;
    std::string sql;
};

// The schema's entries; false when it cannot be read or holds more entries
// than any database of the reader's.
bool usbDatabaseSyncSchema(sqlite3 *db, std::vector<UsbDatabaseSyncEntry> &entries) {
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &statement,
                           nullptr) != SQLITE_OK) {
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW &&
           static_cast<std::int64_t>(entries.size()) <= UsbDatabaseSync::MaxSchemaEntries) {
        entries.push_back({usbDatabaseSyncText(statement, 0), usbDatabaseSyncText(statement, 1),
                           usbDatabaseSyncText(statement, 2)});
    }
    sqlite3_finalize(statement);
    return (step == SQLITE_DONE || step == SQLITE_ROW) &&
           static_cast<std::int64_t>(entries.size()) <= UsbDatabaseSync::MaxSchemaEntries;
}

// The lower-cased column names of a table, through a bound name.
std::set<std::string> usbDatabaseSyncColumns(sqlite3 *db, const std::string &table) {
    std::set<std::string> columns;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &statement, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            columns.insert(usbDatabaseSyncLower(usbDatabaseSyncText(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    return columns;
}

// One number a statement answers; -1 when it fails.
std::int64_t usbDatabaseSyncNumber(sqlite3 *db, const std::string &sql) {
    sqlite3_stmt *statement = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

bool usbDatabaseSyncIntegrityOk(sqlite3 *db) {
    sqlite3_stmt *statement = nullptr;
    const bool ok =
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && usbDatabaseSyncText(statement, 0) == "ok";
    sqlite3_finalize(statement);
    return ok;
}

bool usbDatabaseSyncIsVirtual(const UsbDatabaseSyncEntry &entry) {
    return entry.type == "table" &&
           usbDatabaseSyncLower(entry.sql.substr(0, 14)) == "create virtual";
}

// Rows and the longest text and blob of one ordinary table within bounds.
bool usbDatabaseSyncTableInBounds(sqlite3 *db, const std::string &table) {
    const std::string quoted = usbDatabaseSyncQuoted(table);
    // Counting stops past the bound: a huge table costs no more than that.
    const std::int64_t rows =
        usbDatabaseSyncNumber(db, "SELECT count(*) FROM (SELECT 1 FROM " + quoted + " LIMIT " +
                                      std::to_string(UsbDatabaseSync::MaxRowsPerTable + 1) + ")");
    if (rows < 0 || rows > UsbDatabaseSync::MaxRowsPerTable) {
        return false;
    }
    std::string tooLong;
    for (const std::string &column : usbDatabaseSyncColumns(db, table)) {
        const std::string value = usbDatabaseSyncQuoted(column);
        tooLong += (tooLong.empty() ? "" : " OR ") + std::string("(typeof(") + value +
                   ") = 'text' AND length(CAST(" + value + " AS BLOB)) > " +
                   std::to_string(UsbDatabaseSync::MaxTextBytes) + ") OR (typeof(" + value +
                   ") = 'blob' AND length(" + value + ") > " +
                   std::to_string(UsbDatabaseSync::MaxBlobBytes) + ")";
    }
    return tooLong.empty() || usbDatabaseSyncNumber(db, "SELECT EXISTS (SELECT 1 FROM " + quoted +
                                                            " WHERE " + tooLong + ")") == 0;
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
    refused_.clear();
    for (const std::string &name : databaseNames()) {
        const auto exported = exportStamps_.find(name);
        const std::string flash = usbDatabaseSyncFlash(name);
        if (exported == exportStamps_.end() || usbDatabaseSyncStamp(flash).empty() ||
            usbDatabaseSyncStamp(flash) == exported->second) {
            continue;
        }
        const std::string home = usbDatabaseSyncHome(name);
        const Verdict verdict = checkOutside(flash, home);
        if (verdict != Verdict::Sound) {
            refused_.emplace_back(name, verdict);
        } else if (DeviceCommands::instance().installCopy(flash, home)) {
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

const char *UsbDatabaseSync::verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Sound:
        return "sound";
    case Verdict::Damaged:
        return "damaged";
    case Verdict::Incomplete:
        return "tables or columns missing";
    case Verdict::ForeignSchema:
        return "triggers, views or virtual tables of its own";
    case Verdict::TooLarge:
        return "too large";
    }
    return "damaged";
}

UsbDatabaseSync::Verdict UsbDatabaseSync::checkOutside(const std::string &outside,
                                                       const std::string &own) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(outside, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return Verdict::Damaged;
    }
    const auto bytes = std::filesystem::file_size(outside, error);
    if (error) {
        return Verdict::Damaged;
    }
    if (bytes > static_cast<std::uintmax_t>(MaxFileBytes)) {
        return Verdict::TooLarge;
    }
    std::vector<UsbDatabaseSyncEntry> ownSchema;
    sqlite3 *ownDb = usbDatabaseSyncOpenGuarded(own);
    if (ownDb == nullptr || !usbDatabaseSyncSchema(ownDb, ownSchema)) {
        // Without the reader's own copy to compare with nothing is taken.
        sqlite3_close(ownDb);
        return Verdict::Damaged;
    }
    sqlite3 *db = usbDatabaseSyncOpenGuarded(outside);
    std::vector<UsbDatabaseSyncEntry> schema;
    Verdict verdict = Verdict::Sound;
    if (db == nullptr || !usbDatabaseSyncSchema(db, schema)) {
        verdict = db != nullptr && static_cast<std::int64_t>(schema.size()) > MaxSchemaEntries
                      ? Verdict::TooLarge
                      : Verdict::Damaged;
    } else if (!usbDatabaseSyncIntegrityOk(db)) {
        verdict = Verdict::Damaged;
    }
    // Every table and column the reader's own copy has.
    for (const UsbDatabaseSyncEntry &mine : ownSchema) {
        if (verdict != Verdict::Sound || mine.type != "table") {
            continue;
        }
        const auto found = std::find_if(schema.begin(), schema.end(), [&](const auto &entry) {
            return entry.type == "table" &&
                   usbDatabaseSyncLower(entry.name) == usbDatabaseSyncLower(mine.name);
        });
        if (found == schema.end()) {
            verdict = Verdict::Incomplete;
            break;
        }
        const std::set<std::string> columns = usbDatabaseSyncColumns(db, found->name);
        for (const std::string &column : usbDatabaseSyncColumns(ownDb, mine.name)) {
            if (columns.count(column) == 0) {
                verdict = Verdict::Incomplete;
            }
        }
    }
    // Nothing that runs or stands in for a table but the reader's own.
    for (const UsbDatabaseSyncEntry &entry : schema) {
        if (verdict != Verdict::Sound ||
            (entry.type != "trigger" && entry.type != "view" && !usbDatabaseSyncIsVirtual(entry))) {
            continue;
        }
        const bool own = std::any_of(ownSchema.begin(), ownSchema.end(), [&](const auto &mine) {
            return mine.type == entry.type && mine.name == entry.name && mine.sql == entry.sql;
        });
        if (!own) {
            verdict = Verdict::ForeignSchema;
        }
    }
    for (const UsbDatabaseSyncEntry &entry : schema) {
        if (verdict == Verdict::Sound && entry.type == "table" &&
            !usbDatabaseSyncIsVirtual(entry) && !usbDatabaseSyncTableInBounds(db, entry.name)) {
            verdict = Verdict::TooLarge;
        }
    }
    sqlite3_close(db);
    sqlite3_close(ownDb);
    return verdict;
}
