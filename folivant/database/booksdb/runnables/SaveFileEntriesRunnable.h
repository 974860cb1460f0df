#ifndef SAVEFILEENTRIESRUNNABLE_H
#define SAVEFILEENTRIESRUNNABLE_H

#include <string>
#include <vector>

#include "DBCommand.h"
#include "DBRunnable.h"
#include "DeleteFileEntriesRunnable.h"
#include "FindFileIdRunnable.h"

class DBConnection;

// Makes the stored entries of an archive (or folder) the given names.
// Entries that are still there keep their rows, and with them the books,
// tags, series and reading state stored for them; only vanished entries
// are deleted (with everything below them) and new ones inserted.
class SaveFileEntriesRunnable : public DBRunnable {
public:
    explicit SaveFileEntriesRunnable(DBConnection &connection);
    bool perform() override;

    std::string path;
    std::vector<std::string> entries;

private:
    KXSharedPtr<DBCommand> myInsertFileCommand;
    KXSharedPtr<DBCommand> myChildrenCommand;
    FindFileIdRunnable myFindFileIdRunnable;
    DeleteFileEntriesRunnable myDeleteFileEntriesRunnable;
};

#endif // SAVEFILEENTRIESRUNNABLE_H
