#ifndef FINDFILEIDRUNNABLE_H
#define FINDFILEIDRUNNABLE_H

#include <string>
#include <utility>
#include <vector>

#include "DBCommand.h"
#include "DBRunnable.h"

class DBConnection;

// Resolves a path to the id of the last of its Files rows (the folder, the
// file, one row per archive level), inserting missing rows when asked.
class FindFileIdRunnable : public DBRunnable {
public:
    explicit FindFileIdRunnable(DBConnection &connection);

    void setFile(const std::string &path, bool insertMissing);
    int fileId() const { return myFileId; }
    bool perform() override;

    // The insert of one Files row, shared with the entry saver.
    static const std::string InsertFileText;
    static KXSharedPtr<DBCommand> createInsertCommand(DBConnection &connection);
    // Sets the eight setting parameters of an insert command to 0.
    static void clearInsertSettings(DBCommand &insert);

private:
    // The id of a row of the chain: the one remembered when it stands,
    // else looked up (and inserted when asked); 0 when there is none.
    int levelId(std::size_t level, const std::string &name, int parentId);

    DBConnection &myConnection;
    // The rows of the chain resolved last, as (name, id), from the folder
    // down, and the connection's row stamp they were found under: a walk
    // of an archive resolves thousands of paths that share their folder,
    // file and outer archives, whose rows then are looked up once.
    std::vector<std::pair<std::string, int>> myChain;
    unsigned long myChainStamp = 0;
    std::string myPath;
    bool myInsertMissing = false;
    int myFileId = 0;
    KXSharedPtr<DBCommand> myFindFileCommand;
    KXSharedPtr<DBCommand> myInsertFileCommand;
};

#endif // FINDFILEIDRUNNABLE_H
