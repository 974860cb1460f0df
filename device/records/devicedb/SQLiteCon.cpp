/*
 * Owns one SQLite handle from open to close; a null myDatabase means closed, and open, close,
 * dumpError and the destructor all test it.
 */
#include "SQLiteCon.h"

#include <sqlite3.h>

#include <cstdio>

SQLiteCon::SQLiteCon(const std::string &path) : myFilePath(path) {}

SQLiteCon::~SQLiteCon() {
    // A connection left open by a caller is closed here, so that no handle
    // outlives its last executor.
    if (myDatabase != nullptr) {
        finalizeStatements();
        // Unlike sqlite3_close, this accepts a handle with unfinalized statements and frees it
        // once the last of them is finalized.
        sqlite3_close_v2(myDatabase);
    }
}

bool SQLiteCon::open(bool create) {
    if (myDatabase != nullptr) {
        std::printf("[SQLiteConnection::open] myDatabase not null \n");
        return true;
    }
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    myOpenResult = sqlite3_open_v2(myFilePath.c_str(), &myDatabase, flags, nullptr);
    if (myOpenResult == SQLITE_OK) {
        return true;
    }
    dumpError();
    // SQLite usually hands out a handle even when the open fails. It carries the error text, so it
    // is closed only after dumpError.
    if (myDatabase != nullptr) {
        sqlite3_close(myDatabase);
    }
    myDatabase = nullptr;
    return false;
}

bool SQLiteCon::close() {
    if (myDatabase == nullptr) {
        return true;
    }
    // sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalized; the handle is then
    // kept, so close can be tried again.
    if (sqlite3_close(myDatabase) == SQLITE_OK) {
        myDatabase = nullptr;
        return true;
    }
    dumpError();
    return false;
}

void SQLiteCon::dumpError() const {
    if (myDatabase != nullptr) {
        std::fprintf(stderr, "SQLITE IMPLEMENTATION ERROR: (%d) %s\n", sqlite3_errcode(myDatabase),
                     sqlite3_errmsg(myDatabase));
    }
}

void SQLiteCon::finalizeStatements() {
    for (sqlite3_stmt *statement : myStatements) {
        if (sqlite3_finalize(statement) != SQLITE_OK) {
            dumpError();
        }
    }
    myStatements.clear();
}
