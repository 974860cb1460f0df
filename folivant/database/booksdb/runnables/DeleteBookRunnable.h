#ifndef DELETEBOOKRUNNABLE_H
#define DELETEBOOKRUNNABLE_H

#include <string>

#include "DBRunnable.h"
#include "FileRowCleaner.h"
#include "FindFileIdRunnable.h"

class DBConnection;

// Deletes the Files row of a book's file; the triggers take its book with
// its authors, series, tags and pages, and this unit its reading state and
// network address.
class DeleteBookRunnable : public DBRunnable {
public:
    explicit DeleteBookRunnable(DBConnection &connection);
    bool perform() override;

    std::string path;

private:
    FindFileIdRunnable myFindFileIdRunnable;
    FileRowCleaner myCleaner;
    KXSharedPtr<DBCommand> myDeleteFileCommand;
};

#endif // DELETEBOOKRUNNABLE_H
