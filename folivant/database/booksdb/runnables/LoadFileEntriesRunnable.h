#ifndef LOADFILEENTRIESRUNNABLE_H
#define LOADFILEENTRIESRUNNABLE_H

#include <string>
#include <vector>

#include "DBCommand.h"
#include "DBRunnable.h"
#include "FindFileIdRunnable.h"

class DBConnection;

// Reads the stored entries of an archive back as full paths.
class LoadFileEntriesRunnable : public DBRunnable {
public:
    explicit LoadFileEntriesRunnable(DBConnection &connection);

    void setPath(const std::string &path) { myPath = path; }
    bool perform() override;
    // The loaded paths go to out; what out held is dropped.
    void takeEntries(std::vector<std::string> &out);

private:
    std::string myPath;
    std::vector<std::string> myEntries;
    FindFileIdRunnable myFindFileIdRunnable;
    KXSharedPtr<DBCommand> myLoadEntriesCommand;
};

#endif // LOADFILEENTRIESRUNNABLE_H
