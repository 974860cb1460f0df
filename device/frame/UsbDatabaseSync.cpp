#include "UsbDatabaseSync.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "DeviceCommands.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "MediumDatabase.h"
#include "SQLiteConnection.h"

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

// A PC's program that was not closed leaves part of the database in the
// log beside the file: a change to either is a change.
std::string usbDatabaseSyncStamps(const std::string &path) {
    const std::string file = usbDatabaseSyncStamp(path);
    return file.empty() ? file : file + "|" + usbDatabaseSyncStamp(path + "-wal");
}

// The private folders an import makes beside the reader's databases start so.
const char usbDatabaseSyncPrivatePrefix[] = ".usb-take-";

// The path of a file of the reader's own folders (the flash's mount point,
// a private folder) with the links to that folder resolved: SQLite refuses
// a path through any link when asked never to follow one, and a mount
// point may be one (the simulated board's are). The file itself is still
// never a link: SQLite refuses that one.
std::string usbDatabaseSyncResolvedFolder(const std::string &path) {
    const std::filesystem::path file(path);
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(file.parent_path().empty() ? "." : file.parent_path(), error);
    return error ? path : (folder / file.filename()).string();
}

// A database from outside opened with nothing it holds able to run (no
// trigger, no view, no function its schema names that could have an
// effect), never through a link, and its schema not writable through this
// connection. Read-only unless the caller needs SQLite to write its own
// bookkeeping (the log folded in).
sqlite3 *usbDatabaseSyncOpenGuarded(const std::string &path, int flags = SQLITE_OPEN_READONLY) {
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(usbDatabaseSyncResolvedFolder(path).c_str(), &db,
                        flags | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    MediumDatabase::guard(db);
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
    const std::string quoted = SQLiteConnection::quotedName(table);
    // Counting stops past the bound: a huge table costs no more than that.
    const std::int64_t rows =
        usbDatabaseSyncNumber(db, "SELECT count(*) FROM (SELECT 1 FROM " + quoted + " LIMIT " +
                                      std::to_string(UsbDatabaseSync::MaxRowsPerTable + 1) + ")");
    if (rows < 0 || rows > UsbDatabaseSync::MaxRowsPerTable) {
        return false;
    }
    std::string tooLong;
    for (const std::string &column : usbDatabaseSyncColumns(db, table)) {
        const std::string value = SQLiteConnection::quotedName(column);
        tooLong += (tooLong.empty() ? "" : " OR ") + std::string("(typeof(") + value +
                   ") = 'text' AND length(CAST(" + value + " AS BLOB)) > " +
                   std::to_string(UsbDatabaseSync::MaxTextBytes) + ") OR (typeof(" + value +
                   ") = 'blob' AND length(" + value + ") > " +
                   std::to_string(UsbDatabaseSync::MaxBlobBytes) + ")";
    }
    return tooLong.empty() || usbDatabaseSyncNumber(db, "SELECT EXISTS (SELECT 1 FROM " + quoted +
                                                            " WHERE " + tooLong + ")") == 0;
}

enum class UsbDatabaseSyncCopied { Copied, Absent, Refused, TooLarge };

bool usbDatabaseSyncWriteAll(int fd, const char *data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Copies a plain file into a new one of the private folder: never through
// a link (which could name any file of the device), nor from a device or a
// pipe (which could block or never end). left is what the copies may still
// take of the reader's storage.
UsbDatabaseSyncCopied usbDatabaseSyncCopyPlain(const std::string &from, const std::string &to,
                                               mode_t mode, std::int64_t &left) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        return errno == ENOENT ? UsbDatabaseSyncCopied::Absent : UsbDatabaseSyncCopied::Refused;
    }
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(in);
        return UsbDatabaseSyncCopied::Refused;
    }
    if (info.st_size > left) {
        ::close(in);
        return UsbDatabaseSyncCopied::TooLarge;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (out < 0) {
        ::close(in);
        return UsbDatabaseSyncCopied::Refused;
    }
    UsbDatabaseSyncCopied result = UsbDatabaseSyncCopied::Copied;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result = UsbDatabaseSyncCopied::Refused;
        } else if (got > left) {
            // The file grew since it was measured.
            result = UsbDatabaseSyncCopied::TooLarge;
        } else if (got > 0) {
            left -= got;
            if (usbDatabaseSyncWriteAll(out, buffer, static_cast<size_t>(got))) {
                continue;
            }
            result = UsbDatabaseSyncCopied::Refused;
        }
        break;
    }
    ::close(in);
    if (::close(out) != 0 && result == UsbDatabaseSyncCopied::Copied) {
        result = UsbDatabaseSyncCopied::Refused;
    }
    return result;
}

bool usbDatabaseSyncPresent(const std::string &path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool usbDatabaseSyncAnyBeside(const std::string &path) {
    const std::vector<std::string> &suffixes = UsbDatabaseSync::sideFileSuffixes();
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const std::string &suffix) {
        return usbDatabaseSyncPresent(path + suffix);
    });
}

// True when SQLite finds a journal beside the copy that it would roll back
// before reading it: a read-only connection says so instead of doing it.
bool usbDatabaseSyncRollbackPending(const std::string &copy) {
    sqlite3 *db = usbDatabaseSyncOpenGuarded(copy);
    const bool pending = db != nullptr &&
                         sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                      nullptr) != SQLITE_OK &&
                         sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
    sqlite3_close(db);
    return pending;
}

// SQLite folds a write-ahead log beside the private copy into it and leaves
// the file in rollback-journal mode, so that the file alone holds the
// database, as the reader keeps its own.
bool usbDatabaseSyncFold(const std::string &copy) {
    sqlite3 *db = usbDatabaseSyncOpenGuarded(copy, SQLITE_OPEN_READWRITE);
    std::string mode;
    sqlite3_stmt *statement = nullptr;
    if (db != nullptr &&
        sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        mode = usbDatabaseSyncLower(usbDatabaseSyncText(statement, 0));
    }
    sqlite3_finalize(statement);
    return sqlite3_close(db) == SQLITE_OK && mode == "delete";
}

// The reader keeps its own databases' writes in a write-ahead log beside
// each file: whatever the log holds goes into the file, and the log is
// emptied, before the file alone is copied or another file is renamed over
// it (a log left holding pages would be laid over the new file). True when
// nothing is left in a log.
bool usbDatabaseSyncFoldOwn(const std::string &own) {
    struct stat info {};
    if (::lstat((own + "-wal").c_str(), &info) != 0) {
        return true;
    }
    sqlite3 *db = nullptr;
    int log = -1;
    int folded = -1;
    const bool opened =
        sqlite3_open_v2(usbDatabaseSyncResolvedFolder(own).c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_busy_timeout(db, 2000);
    }
    // A read first: the connection finds the file in log mode only then.
    const bool done = opened &&
                      sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                   nullptr) == SQLITE_OK &&
                      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log,
                                                &folded) == SQLITE_OK &&
                      log == folded;
    sqlite3_close(db);
    return done && (::lstat((own + "-wal").c_str(), &info) != 0 || info.st_size == 0);
}

bool usbDatabaseSyncFlush(const std::string &path, int flags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | flags);
    const bool flushed = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return flushed;
}

// Copy, fold, check and install, on a copy in a private folder of the
// reader's own; the caller removes the folder.
UsbDatabaseSync::Verdict usbDatabaseSyncTake(const std::string &outside, const std::string &own,
                                             const std::string &copy) {
    using Verdict = UsbDatabaseSync::Verdict;
    struct stat info {};
    const mode_t mode = ::stat(own.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0644;
    std::int64_t left = UsbDatabaseSync::MaxFileBytes;
    // The log's index (-shm) stays behind: SQLite makes its own from the log.
    for (const char *suffix : {"", "-wal", "-journal"}) {
        const UsbDatabaseSyncCopied copied =
            usbDatabaseSyncCopyPlain(outside + suffix, copy + suffix, mode, left);
        if (copied == UsbDatabaseSyncCopied::TooLarge) {
            return Verdict::TooLarge;
        }
        if (copied == UsbDatabaseSyncCopied::Refused ||
            (copied == UsbDatabaseSyncCopied::Absent && *suffix == '\0')) {
            return Verdict::Damaged;
        }
    }
    // The journal goes before the copy is opened for writing either way: a
    // rollback would follow the names of other journals it holds.
    if (usbDatabaseSyncPresent(copy + "-journal")) {
        const bool pending = usbDatabaseSyncRollbackPending(copy);
        if (::unlink((copy + "-journal").c_str()) != 0) {
            return Verdict::Damaged;
        }
        if (pending) {
            return Verdict::Unfinished;
        }
    }
    if (!usbDatabaseSyncFold(copy)) {
        return Verdict::Damaged;
    }
    ::unlink((copy + "-shm").c_str());
    if (usbDatabaseSyncAnyBeside(copy)) {
        return Verdict::Damaged;
    }
    const Verdict verdict = UsbDatabaseSync::checkOutside(copy, own);
    if (verdict != Verdict::Sound) {
        return verdict;
    }
    // Nothing appeared beside the file while it was read: the bytes renamed
    // into place are those checked.
    if (usbDatabaseSyncAnyBeside(copy) || !usbDatabaseSyncFoldOwn(own) ||
        !usbDatabaseSyncFlush(copy, 0) || std::rename(copy.c_str(), own.c_str()) != 0) {
        return Verdict::Damaged;
    }
    usbDatabaseSyncFlush(std::filesystem::path(own).parent_path().string(), O_DIRECTORY);
    return Verdict::Sound;
}

// Private folders an import cut short (a power loss) left behind.
void usbDatabaseSyncRemoveLeftovers(const std::string &folder) {
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->path().filename().string().rfind(usbDatabaseSyncPrivatePrefix, 0) == 0) {
            leftovers.push_back(entry->path());
        }
    }
    for (const std::filesystem::path &leftover : leftovers) {
        std::filesystem::remove_all(leftover, error);
    }
}

} // namespace

const std::vector<std::string> &UsbDatabaseSync::sideFileSuffixes() {
    static const std::vector<std::string> suffixes = {"-wal", "-shm", "-journal"};
    return suffixes;
}

std::string UsbDatabaseSync::homePath(const std::string &name) {
    return DevicePaths::booksDatabaseFolder() + "/" + name;
}

std::string UsbDatabaseSync::flashPath(const std::string &name) {
    return DeviceRoot::flash() + "/" + name;
}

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
    if (!std::filesystem::exists(homePath("books.db"), error)) {
        return copied;
    }
    for (const std::string &name : databaseNames()) {
        const std::string home = homePath(name);
        const std::string flash = flashPath(name);
        // A file whose log could not be emptied would be copied torn: it
        // stays behind.
        if (std::filesystem::exists(home, error) && usbDatabaseSyncFoldOwn(home) &&
            DeviceCommands::instance().installCopy(home, flash)) {
            // A PC's SQLite would lay an old log over the new file.
            for (const std::string &suffix : sideFileSuffixes()) {
                std::filesystem::remove(flash + suffix, error);
            }
            // The PC gets the file in rollback-journal mode, as it always
            // did: one still in log mode would need its log beside it, and
            // a PC's SQLite that cannot write the flash could not read it.
            const bool folded = usbDatabaseSyncFold(flash);
            for (const std::string &suffix : sideFileSuffixes()) {
                std::filesystem::remove(flash + suffix, error);
            }
            if (!folded) {
                std::printf("usb: %s stays on the device: its copy could not be readied\n",
                            name.c_str());
                std::fflush(stdout);
                std::filesystem::remove(flash, error);
                continue;
            }
            exportStamps_[name] = usbDatabaseSyncStamps(flash);
            copied.push_back(name);
        }
    }
    DeviceCommands::instance().syncFileSystems();
    return copied;
}

std::vector<std::string> UsbDatabaseSync::importChanged() {
    std::vector<std::string> copied;
    refused_.clear();
    usbDatabaseSyncRemoveLeftovers(DevicePaths::booksDatabaseFolder());
    for (const std::string &name : databaseNames()) {
        const auto exported = exportStamps_.find(name);
        const std::string flash = flashPath(name);
        const std::string stamps = usbDatabaseSyncStamps(flash);
        if (exported == exportStamps_.end() || stamps.empty() || stamps == exported->second) {
            continue;
        }
        const Verdict verdict = takeOutside(flash, homePath(name));
        if (verdict == Verdict::Sound) {
            copied.push_back(name);
        } else {
            refused_.emplace_back(name, verdict);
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
    case Verdict::Unfinished:
        return "a change the PC left unfinished";
    }
    return "damaged";
}

UsbDatabaseSync::Verdict UsbDatabaseSync::takeOutside(const std::string &outside,
                                                      const std::string &own) {
    std::string folder = std::filesystem::path(own).parent_path().string() + "/" +
                         usbDatabaseSyncPrivatePrefix + "XXXXXX";
    if (::mkdtemp(&folder[0]) == nullptr) {
        return Verdict::Damaged;
    }
    const Verdict verdict = usbDatabaseSyncTake(
        outside, own, folder + "/" + std::filesystem::path(own).filename().string());
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return verdict;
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
