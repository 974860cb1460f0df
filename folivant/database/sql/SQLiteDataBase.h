#ifndef SQLITEDATABASE_H
#define SQLITEDATABASE_H

#include <functional>
#include <string>

#include "DBCommand.h"
#include "DataBase.h"

// An SQLite database that runs units of work as one transaction. The
// outermost unit begins it ("BEGIN IMMEDIATE TRANSACTION") and commits it
// or rolls it back; a nested unit joins it under a savepoint of its own, so
// a nested unit that fails takes back its own work and nothing else, and a
// commit that fails (a busy file, a full disk) rolls everything back and
// reports the failure.
class SQLiteDataBase : public DataBase {
public:
    explicit SQLiteDataBase(const std::string &path);
    ~SQLiteDataBase() override;

    bool runInTransaction(DBRunnable &runnable) override;
    // Runs work whose writes belong together (those of one opening, one
    // save) as one transaction, its units joining it: one commit, one
    // round of flushes of the storage, instead of one for each unit. Work
    // that cannot begin a transaction runs all the same, each unit in its
    // own. Answers whether the work stands.
    bool runAsOneTransaction(const std::function<bool()> &work);

    // Units of work running or joined; 0 outside any transaction.
    int depth() const { return myDepth; }

private:
    class TransactionGuard;

    int myDepth = 0;
    KXSharedPtr<DBCommand> myBeginCommand;
    KXSharedPtr<DBCommand> myCommitCommand;
    KXSharedPtr<DBCommand> myRollbackCommand;
    KXSharedPtr<DBCommand> mySavepointCommand;
    KXSharedPtr<DBCommand> myReleaseCommand;
    KXSharedPtr<DBCommand> myRollbackToCommand;
};

#endif // SQLITEDATABASE_H
