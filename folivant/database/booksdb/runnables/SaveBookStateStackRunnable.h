#ifndef SAVEBOOKSTATESTACKRUNNABLE_H
#define SAVEBOOKSTATESTACKRUNNABLE_H

#include <deque>

#include "DBCommand.h"
#include "DBRunnable.h"
#include "ReadingPosition.h"

class DBConnection;

// Writes a book's stack of reading positions at positions 1 to n and drops
// the rows beyond n; position 0, the current position, is never touched.
class SaveBookStateStackRunnable : public DBRunnable {
public:
    explicit SaveBookStateStackRunnable(DBConnection &connection);
    bool perform() override;

    int bookId = 0;
    std::deque<ReadingPosition> stack;

private:
    KXSharedPtr<DBCommand> myTrimStackCommand;
    KXSharedPtr<DBCommand> myInsertStackEntryCommand;
};

#endif // SAVEBOOKSTATESTACKRUNNABLE_H
