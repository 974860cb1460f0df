#ifndef DBEXECUTOR_H
#define DBEXECUTOR_H

#include <boost/shared_ptr.hpp>

#include <string>

#include "BaseDBObject.h"
#include "DBValues.h"
#include "SQLiteConnection.h"

// The result of the last remove, insert or query of any executor on this
// thread (the category databases are also written on a thread of their
// own).
extern thread_local int DBLastResult;

// Runs the statements of row objects on one database, over the reading
// application's SQLite connection. Every value is bound to its parameter;
// copies of an executor share the connection.
class DBExecutor {
public:
    DBExecutor();
    explicit DBExecutor(const std::string &path);

    // A connection in log mode leaves its log beside the file when it
    // closes (see open).
    bool open(bool create = true);
    // Opens a database that came on a medium (a cover database of the card
    // or the flash), never made: nothing it holds runs, and the statements
    // run until it is closed take at most MediumDatabase::StepBudget steps
    // together, past which each fails with SQLITE_INTERRUPT. One open, one
    // operation.
    bool openFromMedium();
    bool close();
    int beginTransaction();
    int commitTransaction();
    int rollbackTransaction();

    // The object's own INSERT; the SQLite result.
    int execute(const BaseDBObject &object);
    // The coded statement inside its own transaction; the SQLite result.
    int remove(const BaseDBObject &object, int code, const DBValues &values = DBValues());
    // The coded statement (or the object's own for -1); the new row's id,
    // -1 when the statement failed.
    int insert(const BaseDBObject &object, int code, const DBValues &values = DBValues());
    // Every object's own INSERT inside one transaction, rolled back when one
    // fails; 0, or the SQLite result of the failure.
    int insertAll(const DBObjectList &objects);
    // The coded query; its rows become new objects in results (emptied
    // first); the number appended.
    int query(const BaseDBObject &object, DBObjectList &results, int code,
              const DBValues &values = DBValues());

    sqlite3 *handle() const;
    const boost::shared_ptr<SQLiteConnection> &connection() const { return myConnection; }

    // Prepares the text and binds the values; SQLite's result.
    static int prepare(sqlite3 *db, const std::string &sql, const DBValues &values,
                       sqlite3_stmt **statement);

private:
    int run(const std::string &sql, const DBValues &values);

    // What is left of a medium's database's budget; it outlives the
    // connection, which reads it.
    boost::shared_ptr<long long> myStepsLeft;
    boost::shared_ptr<SQLiteConnection> myConnection;
};

#endif // DBEXECUTOR_H
