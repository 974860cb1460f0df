#include "DBExecutor.h"

#include <sqlite3.h>

#include <cstdio>

#include "MediumDatabase.h"

thread_local int DBLastResult = 0;

namespace {

bool dbExecutorOpen(const boost::shared_ptr<SQLiteConnection> &connection) {
    if (connection && connection->handle() != nullptr) {
        return true;
    }
    std::printf("[DBExecutor::query] db is null error \n");
    return false;
}

} // namespace

DBExecutor::DBExecutor() = default;

DBExecutor::DBExecutor(const std::string &path) : myConnection(new SQLiteConnection(path)) {}

bool DBExecutor::open(bool create) {
    if (!myConnection || !myConnection->open(create)) {
        return false;
    }
    // A database in log mode (the category databases, made with the books
    // schema) is opened for one look-up or one registration at a time, on
    // the GUI thread. The last close would fold the log into the file with
    // its flushes: the log stays beside the file instead, its commits
    // durable once the storage is flushed (FileSystemFlush), and is folded
    // when it grows long or before a USB export copies the file.
    sqlite3_db_config(myConnection->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

bool DBExecutor::openFromMedium() {
    if (!open(false)) {
        return false;
    }
    if (!myStepsLeft) {
        myStepsLeft.reset(new long long(0));
    }
    *myStepsLeft = MediumDatabase::StepBudget;
    MediumDatabase::guard(handle());
    MediumDatabase::bound(handle(), myStepsLeft.get());
    return true;
}

bool DBExecutor::close() {
    return !myConnection || myConnection->close();
}

sqlite3 *DBExecutor::handle() const {
    return myConnection ? myConnection->handle() : nullptr;
}

int DBExecutor::prepare(sqlite3 *db, const std::string &sql, const DBValues &values,
                        sqlite3_stmt **statement) {
    *statement = nullptr;
    if (db == nullptr) {
        return SQLITE_MISUSE;
    }
    int result =
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), statement, nullptr);
    if (result != SQLITE_OK) {
        return result;
    }
    for (size_t i = 0; i < values.size() && result == SQLITE_OK; ++i) {
        const int parameter = static_cast<int>(i) + 1;
        if (const int *number = std::get_if<int>(&values[i])) {
            result = sqlite3_bind_int(*statement, parameter, *number);
        } else {
            const std::string &text = std::get<std::string>(values[i]);
            result = sqlite3_bind_text(*statement, parameter, text.data(),
                                       static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    if (result != SQLITE_OK) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    return result;
}

int DBExecutor::run(const std::string &sql, const DBValues &values) {
    sqlite3_stmt *statement = nullptr;
    int result = prepare(handle(), sql, values, &statement);
    if (result == SQLITE_OK) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW || result == SQLITE_DONE) {
            result = SQLITE_OK;
        }
        sqlite3_finalize(statement);
    }
    return result;
}

int DBExecutor::beginTransaction() {
    return run("BEGIN IMMEDIATE TRANSACTION;", DBValues());
}

int DBExecutor::commitTransaction() {
    return run("COMMIT TRANSACTION;", DBValues());
}

int DBExecutor::rollbackTransaction() {
    return run("ROLLBACK TRANSACTION;", DBValues());
}

int DBExecutor::execute(const BaseDBObject &object) {
    const DBStatement statement = object.insertStatement();
    if (statement.empty() || handle() == nullptr) {
        return SQLITE_MISUSE;
    }
    return run(statement.sql, statement.values);
}

int DBExecutor::remove(const BaseDBObject &object, int code, const DBValues &values) {
    const char *sql = object.sqlText(code);
    if (!dbExecutorOpen(myConnection) || sql == nullptr) {
        DBLastResult = SQLITE_MISUSE;
        return DBLastResult;
    }
    beginTransaction();
    const int result = run(sql, values);
    DBLastResult = result;
    if (DBLastResult != SQLITE_OK) {
        std::printf("Delete sqlite3_prepare ERROR %d\n", DBLastResult);
        rollbackTransaction();
    } else {
        commitTransaction();
    }
    return DBLastResult;
}

int DBExecutor::insert(const BaseDBObject &object, int code, const DBValues &values) {
    DBStatement statement;
    if (code == -1) {
        statement = object.insertStatement();
    } else if (const char *sql = object.sqlText(code)) {
        statement.sql = sql;
        statement.values = values;
    }
    if (!dbExecutorOpen(myConnection) || statement.empty()) {
        DBLastResult = SQLITE_MISUSE;
        return -1;
    }
    const int result = run(statement.sql, statement.values);
    DBLastResult = result;
    // A failed INSERT has no row: its answer is never an older row's id.
    if (DBLastResult != SQLITE_OK) {
        return -1;
    }
    return static_cast<int>(sqlite3_last_insert_rowid(handle()));
}

int DBExecutor::insertAll(const DBObjectList &objects) {
    if (handle() == nullptr) {
        return SQLITE_MISUSE;
    }
    int result = beginTransaction();
    for (size_t i = 0; i < objects.size() && result == SQLITE_OK; ++i) {
        result = objects[i] ? execute(*objects[i]) : SQLITE_MISUSE;
    }
    if (result != SQLITE_OK) {
        rollbackTransaction();
        return result;
    }
    result = commitTransaction();
    if (result != SQLITE_OK) {
        rollbackTransaction();
    }
    return result;
}

int DBExecutor::query(const BaseDBObject &object, DBObjectList &results, int code,
                      const DBValues &values) {
    results.clear();
    const char *sql = object.sqlText(code);
    if (!dbExecutorOpen(myConnection) || sql == nullptr) {
        DBLastResult = SQLITE_MISUSE;
        std::printf("Query sqlite3_prepare ERROR %d\n", DBLastResult);
        return 0;
    }
    sqlite3_stmt *statement = nullptr;
    DBLastResult = prepare(handle(), sql, values, &statement);
    int count = 0;
    if (DBLastResult == SQLITE_OK) {
        BaseDBObject::lastStepResult = SQLITE_DONE;
        count = object.readRows(code, statement, results);
        // A step that ended in an error (a damaged page, say) counts as the
        // query's result too.
        const int stepped = BaseDBObject::lastStepResult;
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
            DBLastResult = stepped;
        }
    }
    if (DBLastResult != SQLITE_OK && DBLastResult != SQLITE_DONE) {
        std::printf("Query sqlite3_prepare ERROR %d\n", DBLastResult);
    }
    sqlite3_finalize(statement);
    return count;
}
