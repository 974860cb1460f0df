/*
 * Runs units of work through SQLiteDataBase and checks three things: the rows left in table T, the
 * nesting depth, and the transaction statements SQLite itself reports. The database is a real
 * file, because several tests open a second handle on it to play another writer or reader, and the
 * last one lets a child process write it. A unit reports success by returning true; false, or a
 * commit that fails, takes its work back and runs the callbacks registered with onRollback.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "DBFunctionRunnable.h"
#include "SQLiteConnection.h"
#include "SQLiteDataBase.h"
#include "SQLiteFactory.h"

namespace {

// For SQLITE_TRACE_STMT, SQLite passes the registered context and the statement about to run. Only
// texts that begin with one of the words are kept, as rfind with position 0 matches at the start
// alone; an INSERT or SELECT leaves no line, so the tests can compare the whole list.
int sqliteDataBaseTestTrace(unsigned, void *context, void *statement, void *) {
    auto *lines = static_cast<std::vector<std::string> *>(context);
    const char *text = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    const std::string line = text == nullptr ? "" : text;
    for (const char *word : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"}) {
        if (line.rfind(word, 0) == 0) {
            lines->push_back(line);
        }
    }
    return 0;
}

class SQLiteDataBaseTest : public testing::Test {
protected:
    void SetUp() override {
        path = testing::TempDir() + "sqlitedatabase-" + std::to_string(getpid()) + ".db";
        std::remove(path.c_str());
        database = KXSharedPtr<SQLiteDataBase>(new SQLiteDataBase(path));
        ASSERT_TRUE(database->connection().open());
        // The raw handle belongs to the connection and is good only while that stays open.
        handle = static_cast<SQLiteConnection &>(database->connection()).handle();
        ASSERT_TRUE(
            createSQLiteCommand0("CREATE TABLE T (v INTEGER)", database->connection())->execute());
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, sqliteDataBaseTestTrace, &trace);
    }
    // The database goes first: that closes the file before it is removed, and ends the tracing
    // while the trace vector still exists. The suffixes cover the side files of both the log and
    // the rollback journal.
    void TearDown() override {
        database.reset();
        for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
            std::remove((path + suffix).c_str());
        }
    }

    bool insert(int v) {
        return createSQLiteCommand0("INSERT INTO T VALUES (" + std::to_string(v) + ")",
                                    database->connection())
            ->execute();
    }
    // Gives the rows in rising order with a space after each, such as "1 2 ", and an empty string
    // for an empty table. The order is that of the values, not of the inserts.
    std::string values() {
        std::string text;
        KXSharedPtr<DBCommand> command =
            createSQLiteCommand0("SELECT v FROM T ORDER BY v", database->connection());
        KXSharedPtr<DBDataReader> reader = command->executeReader();
        while (reader->next()) {
            text += std::to_string(reader->intValue(0)) + " ";
        }
        return text;
    }

    std::string path;
    KXSharedPtr<SQLiteDataBase> database;
    sqlite3 *handle = nullptr;
    std::vector<std::string> trace;
};

} // namespace

TEST_F(SQLiteDataBaseTest, NestedUnitsShareOneBeginAndOneCommit) {
    int innerDepth = 0;
    DBFunctionRunnable inner([&] {
        innerDepth = database->depth();
        return insert(2);
    });
    DBFunctionRunnable outer([&] { return insert(1) && database->runInTransaction(inner); });
    EXPECT_TRUE(database->runInTransaction(outer));
    // The outer unit counts as depth 1 and the inner as 2; afterwards the depth must be back at 0,
    // or the next unit would be taken for a nested one.
    EXPECT_EQ(2, innerDepth);
    EXPECT_EQ(0, database->depth());
    EXPECT_EQ("1 2 ", values());
    // Only the outermost unit begins and commits. The nested one becomes a savepoint, so that it
    // can be undone alone.
    const std::vector<std::string> expected = {
        "BEGIN IMMEDIATE TRANSACTION", "SAVEPOINT quillo_unit", "RELEASE SAVEPOINT quillo_unit",
        "COMMIT TRANSACTION"};
    EXPECT_EQ(expected, trace);
}

// Writes that belong together (plain statements and units of their own)
// run as one transaction: one BEGIN and one COMMIT in SQLite's own trace.
// With another connection writing, the work still runs, unit by unit, and
// what cannot get the file is not written.
TEST_F(SQLiteDataBaseTest, WorkAsOneTransactionCommitsOnceOrRunsUnitByUnit) {
    DBFunctionRunnable unit([&] { return insert(2); });
    // The first two results are stored before they are combined, so the unit is tried even when
    // the first insert failed. The last insert runs only if both succeeded.
    auto work = [&] {
        const bool first = insert(1);
        const bool second = database->runInTransaction(unit);
        return first && second && insert(3);
    };
    EXPECT_TRUE(database->runAsOneTransaction(work));
    EXPECT_EQ(0, database->depth());
    EXPECT_EQ("1 2 3 ", values());
    const std::vector<std::string> once = {"BEGIN IMMEDIATE TRANSACTION", "SAVEPOINT quillo_unit",
                                           "RELEASE SAVEPOINT quillo_unit", "COMMIT TRANSACTION"};
    EXPECT_EQ(once, trace);

    ASSERT_TRUE(createSQLiteCommand0("DELETE FROM T", database->connection())->execute());
    sqlite3 *other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &other));
    // BEGIN IMMEDIATE takes the write lock at once, so neither the joint transaction nor the
    // single writes can get the file while this handle holds it.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    bool ran = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(database->runAsOneTransaction([&] {
        ran = true;
        return work();
    }));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ran);
    EXPECT_EQ(0, database->depth());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ("", values());
}

TEST_F(SQLiteDataBaseTest, FailedNestedUnitTakesBackOnlyItsOwnWork) {
    int undone = 0;
    DBFunctionRunnable inner([&] {
        // The callback stands for state kept outside the database that has to be put back along
        // with the rows.
        database->connection().onRollback([&] { ++undone; });
        insert(2);
        return false;
    });
    bool innerResult = true;
    DBFunctionRunnable outer([&] {
        insert(1);
        innerResult = database->runInTransaction(inner);
        return insert(3);
    });
    // The outer unit stores the inner result but does not return it, so the inner failure does not
    // spread: 2 is taken back, 1 and 3 are committed.
    EXPECT_TRUE(database->runInTransaction(outer));
    EXPECT_FALSE(innerResult);
    EXPECT_EQ(1, undone);
    EXPECT_EQ("1 3 ", values());
}

TEST_F(SQLiteDataBaseTest, FailedOuterUnitRollsEverythingBack) {
    int undone = 0;
    DBFunctionRunnable inner([&] {
        database->connection().onRollback([&] { ++undone; });
        return insert(2);
    });
    DBFunctionRunnable outer([&] {
        insert(1);
        // The inner unit succeeds and its savepoint is released, yet its work is not final. Its
        // callback has to be kept until the outer unit ends, and runs once when that rolls back.
        database->runInTransaction(inner);
        return false;
    });
    EXPECT_FALSE(database->runInTransaction(outer));
    EXPECT_EQ(1, undone);
    EXPECT_EQ("", values());
    EXPECT_EQ("ROLLBACK TRANSACTION", trace.back());
}

TEST_F(SQLiteDataBaseTest, WriterOnAnotherConnectionKeepsTheUnitFromRunning) {
    sqlite3 *other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &other));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    bool ran = false;
    DBFunctionRunnable unit([&] {
        ran = true;
        return true;
    });
    testing::internal::CaptureStderr();
    // Here the lock is a condition for running at all: if the transaction cannot begin, the unit
    // is not called. This differs from runAsOneTransaction, which falls back to running the work
    // without it.
    EXPECT_FALSE(database->runInTransaction(unit));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ran);
    EXPECT_EQ(0, database->depth());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed attempt leaves nothing behind that blocks a later one: the same unit runs once
    // the other writer is gone.
    EXPECT_TRUE(database->runInTransaction(unit));
}

TEST_F(SQLiteDataBaseTest, AWriterThatLetsGoSoonOnlyDelaysTheUnit) {
    // Another program's short write (a look at the library between two of
    // a scan's batches) is waited for: the batch is stored, not dropped.
    sqlite3 *other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &other));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    // The lock is held for a fifth of the time the connection is willing to wait, which leaves
    // room for a slow machine.
    std::thread writer([other] {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(SQLiteConnection::BusyWaitMilliseconds / 5));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    DBFunctionRunnable unit([&] { return insert(3); });
    const bool stored = database->runInTransaction(unit);
    // The thread still uses the other handle, so it is joined before that handle is closed.
    writer.join();
    sqlite3_close(other);
    EXPECT_TRUE(stored);
    EXPECT_EQ("3 ", values());
}

TEST_F(SQLiteDataBaseTest, CommitThatFailsIsReportedAndRolledBack) {
    // A reader part-way through its rows holds a shared lock that keeps
    // the commit from writing the file: in a rollback journal (a write-ahead
    // log lets a commit pass beside readers).
    ASSERT_TRUE(
        createSQLiteCommand0("PRAGMA journal_mode=DELETE", database->connection())->execute());
    sqlite3 *other = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &other));
    // The reader needs a row to stop at: on an empty table its first step would finish the
    // statement and hold no lock.
    ASSERT_TRUE(insert(9));
    sqlite3_stmt *reading = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(other, "SELECT v FROM T", -1, &reading, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(reading));
    int undone = 0;
    // The unit itself returns true, so the failure comes from the commit alone, and the callback
    // must run all the same.
    DBFunctionRunnable unit([&] {
        database->connection().onRollback([&] { ++undone; });
        return insert(1);
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(database->runInTransaction(unit));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, undone);
    EXPECT_EQ(0, database->depth());
    // An unfinished statement would keep sqlite3_close from closing the handle, and its lock would
    // stay.
    sqlite3_finalize(reading);
    sqlite3_close(other);
    EXPECT_EQ("9 ", values());
}

// A process killed right after a commit returned leaves a database that is
// whole and holds every unit committed, each whole. The child commits units
// of two rows each, tells the parent of each commit through a pipe and
// waits for its word to go on; the parent kills it after the first unit, and
// after the fortieth; with the writes in a journal, and in a log (as the
// engine keeps books.db and state.db), whose commits wait for no flush.
TEST_F(SQLiteDataBaseTest, KilledAfterACommitTheDatabaseIsWholeWithTheCommittedRows) {
    // SQLite connections must not be carried across a fork, so the parent closes its own before
    // the child is made.
    database.reset();
    for (const auto &[logged, killAfter] :
         std::vector<std::pair<bool, int>>{{false, 1}, {false, 40}, {true, 1}, {true, 40}}) {
        SCOPED_TRACE((logged ? "log, " : "journal, ") + std::to_string(killAfter));
        for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
            std::remove((path + suffix).c_str());
        }
        // One pipe carries unit numbers from child to parent, the other carries the word to go on
        // back to the child.
        int told[2];
        int goOn[2];
        ASSERT_EQ(0, pipe(told));
        ASSERT_EQ(0, pipe(goOn));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(told[0]);
            close(goOn[1]);
            SQLiteDataBase writer(path);
            if (!writer.connection().open() ||
                (logged &&
                 !static_cast<SQLiteConnection &>(writer.connection()).logWrites("main")) ||
                !createSQLiteCommand0("CREATE TABLE T (v INTEGER)", writer.connection())
                     ->execute()) {
                // _exit ends the child without running the test framework's exit code or
                // destructors in the copied process. Code 2 means that the set-up failed, 3 that a
                // unit or a pipe did; the parent shows the status.
                _exit(2);
            }
            // Unit n writes the value n twice, so three units leave 1 1 2 2 3 3 and a half-written
            // unit would show as a single value.
            for (int unit = 1;; ++unit) {
                DBFunctionRunnable two([&] {
                    for (int row = 0; row < 2; ++row) {
                        if (!createSQLiteCommand0("INSERT INTO T VALUES (" + std::to_string(unit) +
                                                      ")",
                                                  writer.connection())
                                 ->execute()) {
                            return false;
                        }
                    }
                    return true;
                });
                char word = 0;
                // The number is sent only after the commit returned, and the child then blocks
                // until it is answered, so no further unit can start unseen.
                if (!writer.runInTransaction(two) || write(told[1], &unit, sizeof unit) < 0 ||
                    read(goOn[0], &word, 1) != 1) {
                    _exit(3);
                }
            }
        }
        // The parent must drop its copy of the write end, or its read would wait forever if the
        // child died early instead of returning 0.
        close(told[1]);
        close(goOn[0]);
        int last = 0;
        // With killAfter 40 the parent answers units 1 to 39 and leaves the loop on 40 without an
        // answer, so the child is held in its read when the signal comes. The empty string
        // supplies one byte, its terminator.
        while (read(told[0], &last, sizeof last) == sizeof last && last < killAfter) {
            ASSERT_EQ(1, write(goOn[1], "", 1));
        }
        // The signal goes out before the pipe is closed; the other way round, the child's read
        // could end first and it would exit with 3 instead of being killed.
        kill(child, SIGKILL);
        close(goOn[1]);
        int status = 0;
        // Waiting also makes sure that the child and its file locks are gone before the file is
        // opened.
        waitpid(child, &status, 0);
        close(told[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
        ASSERT_EQ(killAfter, last);

        sqlite3 *db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
        sqlite3_stmt *statement = nullptr;
        ASSERT_EQ(SQLITE_OK,
                  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr));
        ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
        EXPECT_STREQ("ok", reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        // Every unit told of is there, whole, and nothing after it.
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db,
                                                "SELECT count(*), count(DISTINCT v), min(v), "
                                                "max(v) FROM T",
                                                -1, &statement, nullptr));
        ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
        // For killAfter 40 this expects 80 rows, 40 distinct values, lowest 1 and highest 40.
        // Distinct count and highest value being equal, with 1 as the lowest, rules out a gap.
        const int rows = sqlite3_column_int(statement, 0);
        const int units = sqlite3_column_int(statement, 1);
        EXPECT_EQ(rows, 2 * units);
        EXPECT_EQ(1, sqlite3_column_int(statement, 2));
        EXPECT_EQ(units, sqlite3_column_int(statement, 3));
        EXPECT_EQ(killAfter, units);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
}
