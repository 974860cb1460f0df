#ifndef SAVESERIESRUNNABLE_H
#define SAVESERIESRUNNABLE_H

#include "BookRecord.h"
#include "DBCommand.h"
#include "DBRunnable.h"

class DBConnection;

// Writes a stored book's series and number (a number 0 as NULL); a book
// without a series loses its series row.
class SaveSeriesRunnable : public DBRunnable {
public:
    explicit SaveSeriesRunnable(DBConnection &connection);
    void setBook(const KXSharedPtr<BookRecord> &book) { myBook = book; }
    bool perform() override;

private:
    KXSharedPtr<BookRecord> myBook;
    KXSharedPtr<DBCommand> myInsertBookSeriesCommand;
    KXSharedPtr<DBCommand> myDeleteBookSeriesCommand;
    KXSharedPtr<DBCommand> myFindSeriesCommand;
    KXSharedPtr<DBCommand> myInsertSeriesCommand;
};

#endif // SAVESERIESRUNNABLE_H
