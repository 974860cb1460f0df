#ifndef DELETEFILEENTRIESRUNNABLE_H
#define DELETEFILEENTRIESRUNNABLE_H

#include "DBCommand.h"
#include "DBRunnable.h"
#include "FileRowCleaner.h"

class DBConnection;

// Deletes every Files row below a row, the deepest first, with what each
// leaves in the attached databases; the row itself stays.
class DeleteFileEntriesRunnable : public DBRunnable {
public:
    explicit DeleteFileEntriesRunnable(DBConnection &connection);

    bool perform() override;
    bool deleteEntries(int id);
    // Deletes one row with everything below it.
    bool deleteRow(int id);

    int fileId = 0;

private:
    // Nested archives are a few levels deep; a damaged tree whose parent
    // links run in a circle would otherwise never end.
    static constexpr int MAX_DEPTH = 64;
    bool deleteEntries(int id, int depth);

    KXSharedPtr<DBCommand> myDeleteChildrenCommand;
    KXSharedPtr<DBCommand> myFindChildrenCommand;
    KXSharedPtr<DBCommand> myDeleteRowCommand;
    FileRowCleaner myCleaner;
};

#endif // DELETEFILEENTRIESRUNNABLE_H
