/*
 * Runs a unit of work between a begin and an end that a guard object on the stack issues. The
 * depth counter, shared by all guards of one database, chooses between a real transaction and a
 * savepoint, and the connection's undo levels are opened and closed in step with it. The unit's
 * own answer decides whether its level is kept or taken back.
 */
#include "SQLiteDataBase.h"

#include "DBRunnable.h"
#include "SQLiteConnection.h"
#include "SQLiteFactory.h"

// The scope of one runInTransaction call: begins or joins on entry, and on
// exit (also when the unit leaves by an exception) commits, releases or
// rolls back its level.
class SQLiteDataBase::TransactionGuard {
public:
    explicit TransactionGuard(SQLiteDataBase &database) : myDatabase(database) {}
    ~TransactionGuard() { end(); }

    bool begin() {
        // At depth 0 this begins the transaction and the depth becomes 1; a unit inside it enters
        // at 1, sets a savepoint and makes it 2. A failed begin changes neither the depth nor the
        // undo levels.
        myDepthAtEntry = myDatabase.myDepth;
        myStarted = myDepthAtEntry == 0 ? myDatabase.myBeginCommand->execute()
                                        : myDatabase.mySavepointCommand->execute();
        if (myStarted) {
            ++myDatabase.myDepth;
            myDatabase.connection().beginUndoLevel();
        }
        return myStarted;
    }

    // Whether the level's work stands.
    bool end() {
        // end() runs twice for a unit that returns normally, once by call and once from the
        // destructor; clearing myStarted makes the second do nothing.
        if (!myStarted) {
            return false;
        }
        myStarted = false;
        --myDatabase.myDepth;
        DBConnection &connection = myDatabase.connection();
        if (myDepthAtEntry != 0) {
            if (mySuccess) {
                mySuccess = myDatabase.myReleaseCommand->execute();
            }
            if (!mySuccess) {
                // Rolling back to a savepoint undoes its work but leaves the savepoint itself in
                // place, so the release must follow.
                myDatabase.myRollbackToCommand->execute();
                myDatabase.myReleaseCommand->execute();
                connection.rollbackUndoLevel();
                return false;
            }
            connection.commitUndoLevel();
            return true;
        }
        if (mySuccess && myDatabase.myCommitCommand->execute()) {
            connection.commitUndoLevel();
            return true;
        }
        // A failed COMMIT leaves the transaction open: nothing of it stands.
        mySuccess = false;
        myDatabase.myRollbackCommand->execute();
        connection.rollbackUndoLevel();
        return false;
    }

    void setSuccess(bool success) { mySuccess = success; }

private:
    SQLiteDataBase &myDatabase;
    // False until the unit has answered, so an exception that leaves it makes the destructor roll
    // back.
    bool mySuccess = false;
    bool myStarted = false;
    int myDepthAtEntry = -1;
};

SQLiteDataBase::SQLiteDataBase(const std::string &path)
    : DataBase(KXSharedPtr<DBConnection>(new SQLiteConnection(path))) {
    // IMMEDIATE takes the write lock at the start: a busy file is met here, before the unit has
    // done anything, and not at its first write.
    myBeginCommand = createSQLiteCommand0("BEGIN IMMEDIATE TRANSACTION", connection());
    myCommitCommand = createSQLiteCommand0("COMMIT TRANSACTION", connection());
    myRollbackCommand = createSQLiteCommand0("ROLLBACK TRANSACTION", connection());
    // One name serves every level: SQLite releases and rolls back to the
    // innermost savepoint of that name.
    mySavepointCommand = createSQLiteCommand0("SAVEPOINT quillo_unit", connection());
    myReleaseCommand = createSQLiteCommand0("RELEASE SAVEPOINT quillo_unit", connection());
    myRollbackToCommand =
        createSQLiteCommand0("ROLLBACK TRANSACTION TO SAVEPOINT quillo_unit", connection());
}

SQLiteDataBase::~SQLiteDataBase() {
    myRollbackToCommand.reset();
    myReleaseCommand.reset();
    mySavepointCommand.reset();
    myRollbackCommand.reset();
    myCommitCommand.reset();
    myBeginCommand.reset();
}

bool SQLiteDataBase::runInTransaction(DBRunnable &runnable) {
    TransactionGuard guard(*this);
    // The unit is not run at all when the begin fails, whereas runAsOneTransaction still calls its
    // work.
    if (!guard.begin()) {
        return false;
    }
    guard.setSuccess(runnable.perform());
    return guard.end();
}

bool SQLiteDataBase::runAsOneTransaction(const std::function<bool()> &work) {
    TransactionGuard guard(*this);
    if (!guard.begin()) {
        return work();
    }
    guard.setSuccess(work());
    return guard.end();
}
