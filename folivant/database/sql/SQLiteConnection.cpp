#include "SQLiteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

SQLiteConnection::SQLiteConnection(const std::string &path) : myPath(path) {}

SQLiteConnection::~SQLiteConnection() {
    if (isOpened()) {
        close();
    }
    // A blob or statement of a caller still open keeps the file busy: the
    // handle then goes when the last of them is finished, not never.
    if (myHandle != nullptr) {
        sqlite3_close_v2(myHandle);
    }
}

bool SQLiteConnection::open() {
    return open(true);
}

bool SQLiteConnection::open(bool create) {
    if (myHandle != nullptr) {
        return true;
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    myOpenResult = sqlite3_open_v2(myPath.c_str(), &myHandle, flags, nullptr);
    if (myOpenResult == SQLITE_OK) {
        // Another connection's write (the device's own, a tool's) holds the
        // file for moments: a write of ours then waits for it instead of
        // failing at once, which would drop what it was storing.
        sqlite3_busy_timeout(myHandle, BusyWaitMilliseconds);
        sqlite3_update_hook(myHandle, &SQLiteConnection::onRowChange, this);
        keepLogSetting();
        ++myGeneration;
        return true;
    }
    dumpError();
    if (myHandle != nullptr) {
        sqlite3_close(myHandle);
        myHandle = nullptr;
    }
    return false;
}

bool SQLiteConnection::close() {
    if (myHandle == nullptr) {
        return true;
    }
    for (sqlite3_stmt *statement : myStatements) {
        if (sqlite3_finalize(statement) != SQLITE_OK) {
            dumpError();
        }
    }
    myStatements.clear();
    ++myGeneration;
    rowsChanged();
    if (sqlite3_close(myHandle) == SQLITE_OK) {
        myHandle = nullptr;
        return true;
    }
    dumpError();
    return false;
}

bool SQLiteConnection::writesThroughLog(sqlite3 *handle, const std::string &database) {
    sqlite3_stmt *statement = nullptr;
    bool logged = false;
    if (sqlite3_prepare_v2(handle, ("PRAGMA " + quotedName(database) + ".journal_mode").c_str(), -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char *text = sqlite3_column_text(statement, 0);
        logged = text != nullptr && std::string(reinterpret_cast<const char *>(text)) == "wal";
    }
    sqlite3_finalize(statement);
    return logged;
}

void SQLiteConnection::keepLogSetting() {
    // Otherwise each commit of this connection would flush the log.
    if (writesThroughLog(myHandle, "main")) {
        sqlite3_exec(myHandle, "PRAGMA main.synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
}

std::string SQLiteConnection::quotedName(const std::string &name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

bool SQLiteConnection::logWrites(const std::string &database) {
    if (myHandle == nullptr) {
        return false;
    }
    const std::string quoted = quotedName(database);
    std::string mode;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(myHandle, ("PRAGMA " + quoted + ".journal_mode=WAL").c_str(), -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char *text = sqlite3_column_text(statement, 0);
        mode = text != nullptr ? reinterpret_cast<const char *>(text) : "";
    }
    sqlite3_finalize(statement);
    // In a journal the commit is whole only when its flushes are waited
    // for: the setting stays as it was then.
    return mode == "wal" &&
           sqlite3_exec(myHandle, ("PRAGMA " + quoted + ".synchronous=NORMAL").c_str(), nullptr,
                        nullptr, nullptr) == SQLITE_OK;
}

bool SQLiteConnection::isOpened() const {
    return myHandle != nullptr;
}

void SQLiteConnection::onRowChange(void *connection, int change, const char *, const char *,
                                   long long) {
    // An insert leaves every row read before it as it was.
    if (change != SQLITE_INSERT) {
        static_cast<SQLiteConnection *>(connection)->rowsChanged();
    }
}

bool SQLiteConnection::inTransaction() const {
    return DBConnection::inTransaction() && myHandle != nullptr &&
           sqlite3_get_autocommit(myHandle) == 0;
}

int SQLiteConnection::changedRows() const {
    return myHandle == nullptr ? 0 : sqlite3_changes(myHandle);
}

void SQLiteConnection::registerStatement(sqlite3_stmt *statement) {
    myStatements.push_back(statement);
}

void SQLiteConnection::unregisterStatement(sqlite3_stmt *statement) {
    auto it = std::find(myStatements.begin(), myStatements.end(), statement);
    if (it != myStatements.end()) {
        myStatements.erase(it);
    }
}

void SQLiteConnection::dumpError() const {
    if (myHandle == nullptr) {
        return;
    }
    std::fprintf(stderr, "SQLITE IMPLEMENTATION ERROR: (%d) %s\n", sqlite3_errcode(myHandle),
                 sqlite3_errmsg(myHandle));
    std::fflush(stderr);
}
