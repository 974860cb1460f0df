#ifndef SAVEAUTHORSRUNNABLE_H
#define SAVEAUTHORSRUNNABLE_H

#include "BookRecord.h"
#include "DBCommand.h"
#include "DBRunnable.h"

class DBConnection;

// Writes a stored book's authors in order (positions from 1), finding or
// inserting each author, and drops the positions beyond the list.
class SaveAuthorsRunnable : public DBRunnable {
public:
    explicit SaveAuthorsRunnable(DBConnection &connection);
    void setBook(const KXSharedPtr<BookRecord> &book) { myBook = book; }
    bool perform() override;

private:
    KXSharedPtr<BookRecord> myBook;
    KXSharedPtr<DBCommand> myInsertBookAuthorCommand;
    KXSharedPtr<DBCommand> myTrimBookAuthorsCommand;
    KXSharedPtr<DBCommand> myFindAuthorCommand;
    KXSharedPtr<DBCommand> myInsertAuthorCommand;
};

#endif // SAVEAUTHORSRUNNABLE_H
