#ifndef SQLITECONNECTION_H
#define SQLITECONNECTION_H

#include <string>
#include <vector>

#include "DBConnection.h"

struct sqlite3;
struct sqlite3_stmt;

// A connection to one SQLite file. It keeps every statement that a command
// prepared on it, so that closing finalizes them all; the generation tells
// a command whose statements died with an earlier close to prepare afresh.
class SQLiteConnection : public DBConnection {
public:
    // How long a statement waits for a lock another connection holds.
    static constexpr int BusyWaitMilliseconds = 500;

    explicit SQLiteConnection(const std::string &path);
    ~SQLiteConnection() override;

    // Opens the file, made when missing. A file whose writes go through a
    // log (logWrites) is written as logWrites sets it, by any connection.
    bool open() override;
    // Opens the file, made when missing only when create is true (a record
    // that must already exist is never made empty by a look-up).
    bool open(bool create);
    bool close() override;
    bool isOpened() const override;
    int changedRows() const override;
    // Also false once SQLite ended the transaction itself (a full disk).
    bool inTransaction() const override;

    const std::string &path() const { return myPath; }
    sqlite3 *handle() const { return myHandle; }
    unsigned generation() const { return myGeneration; }
    // SQLite's result of the last open that failed (0 when none did).
    int openResult() const { return myOpenResult; }
    void registerStatement(sqlite3_stmt *statement);
    void unregisterStatement(sqlite3_stmt *statement);

    // Keeps the writes of a database of this connection ("main", or the
    // name it was attached under) in a write-ahead log beside its file, one
    // the storage is flushed for only when the log is folded into the file:
    // a commit then waits for no flush. It suits a database a connection
    // holds open for the program's life (the engine's books.db and
    // state.db): the log is folded in, with its flushes, when the last
    // connection to the file closes, so a file opened only now and then
    // keeps its journal. A crash or a power loss still
    // leaves the file whole, at a commit: the last one, or one before it
    // when the loss came before the storage was flushed (the device asks
    // for a flush of its own after the writes of an opening or a closing).
    // False when the database keeps its journal (a file that cannot be
    // written).
    bool logWrites(const std::string &database);

    // A database, table or column name as a statement names it: in double
    // quotes, a quote within doubled, so that no name changes what the
    // statement does.
    static std::string quotedName(const std::string &name);
    // Whether the database of handle named so ("main", or the name it was
    // attached under) writes through a write-ahead log.
    static bool writesThroughLog(sqlite3 *handle, const std::string &database);

    // "SQLITE IMPLEMENTATION ERROR: (code) message" on standard error,
    // only while there is a handle.
    void dumpError() const;

private:
    static void onRowChange(void *connection, int change, const char *database, const char *table,
                            long long row);
    // The log's setting on a connection to a file already in log mode.
    void keepLogSetting();

    std::string myPath;
    sqlite3 *myHandle = nullptr;
    std::vector<sqlite3_stmt *> myStatements;
    unsigned myGeneration = 0;
    int myOpenResult = 0;
};

#endif // SQLITECONNECTION_H
