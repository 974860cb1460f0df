#ifndef SAVETAGSRUNNABLE_H
#define SAVETAGSRUNNABLE_H

#include "BookRecord.h"
#include "BooksDBTagLoader.h"
#include "DBCommand.h"
#include "DBRunnable.h"

class DBConnection;

// Makes a stored book's BookTag rows its tag list: stale links go, new ones
// come, and tags the database lacks get rows (ancestors first) and ids. An
// id given inside a transaction that is rolled back is taken back.
class SaveTagsRunnable : public DBRunnable {
public:
    explicit SaveTagsRunnable(DBConnection &connection);
    void setBook(const KXSharedPtr<BookRecord> &book) { myBook = book; }
    bool perform() override;

    // The tag's id, found or inserted with its ancestors'; 0 when none.
    int findTagId(const KXSharedPtr<TagRecord> &tag);

private:
    DBConnection &myConnection;
    BooksDBTagLoader myLoader;
    KXSharedPtr<BookRecord> myBook;
    KXSharedPtr<DBCommand> myInsertBookTagCommand;
    KXSharedPtr<DBCommand> myDeleteBookTagCommand;
    KXSharedPtr<DBCommand> myFindTagCommand;
    KXSharedPtr<DBCommand> myInsertTagCommand;
    KXSharedPtr<DBCommand> myBookTagIdsCommand;
};

#endif // SAVETAGSRUNNABLE_H
