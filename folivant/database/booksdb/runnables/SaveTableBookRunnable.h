#ifndef SAVETABLEBOOKRUNNABLE_H
#define SAVETABLEBOOKRUNNABLE_H

#include "BookRecord.h"
#include "DBCommand.h"
#include "DBRunnable.h"
#include "FindFileIdRunnable.h"

class DBConnection;

// Writes a book's Books row and leaves the row's id in the record. An id
// given inside a transaction that is rolled back is taken back out of the
// record, and an update that finds no row is a failure.
class SaveTableBookRunnable : public DBRunnable {
public:
    explicit SaveTableBookRunnable(DBConnection &connection);
    void setBook(const KXSharedPtr<BookRecord> &book) { myBook = book; }
    bool perform() override;

    bool updateTableBook(const KXSharedPtr<BookRecord> &book);
    bool insertTableBook(const KXSharedPtr<BookRecord> &book, int fileId);

private:
    void giveId(const KXSharedPtr<BookRecord> &book, int id);
    void bindTexts(DBCommand &command, const BookRecord &book);

    DBConnection &myConnection;
    KXSharedPtr<BookRecord> myBook;
    KXSharedPtr<DBCommand> myFindBookIdCommand;
    KXSharedPtr<DBCommand> myInsertBookCommand;
    KXSharedPtr<DBCommand> myUpdateBookCommand;
    FindFileIdRunnable myFindFileIdRunnable;
};

#endif // SAVETABLEBOOKRUNNABLE_H
