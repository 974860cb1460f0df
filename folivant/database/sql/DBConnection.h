#ifndef DBCONNECTION_H
#define DBCONNECTION_H

#include <functional>
#include <vector>

// A connection to one database file. Besides opening and closing it keeps
// the journal of what the units of work changed in memory inside the
// running transaction, so that a rollback can take those changes back (an
// id handed out by a statement that is rolled back must not stay in a
// record).
class DBConnection {
public:
    virtual ~DBConnection();

    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool isOpened() const = 0;
    // Rows changed by the last finished INSERT, UPDATE or DELETE.
    virtual int changedRows() const = 0;

    // Called by the database when a transaction level starts and ends.
    void beginUndoLevel();
    void commitUndoLevel();
    void rollbackUndoLevel();
    // Runs when the innermost running level is rolled back; ignored outside
    // a transaction, where there is nothing to roll back.
    void onRollback(std::function<void()> undo);

    // Whether a transaction of this connection is running: while it does,
    // no other connection writes the file.
    virtual bool inTransaction() const { return !myUndoLevels.empty(); }
    // Changes whenever a row read inside the running transaction may no
    // longer be as it was read: a transaction starts or ends, a level is
    // rolled back, or a file's row is deleted or changed (rowsChanged). What
    // was looked up under one value holds while the value stays.
    unsigned long rowsStamp() const { return myRowsStamp; }
    void rowsChanged() { ++myRowsStamp; }

private:
    std::vector<std::vector<std::function<void()>>> myUndoLevels;
    unsigned long myRowsStamp = 0;
};

#endif // DBCONNECTION_H
