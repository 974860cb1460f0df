#ifndef FINDFILEIDRUNNABLE_H
#define FINDFILEIDRUNNABLE_H

#include <string>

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
    std::string myPath;
    bool myInsertMissing = false;
    int myFileId = 0;
    KXSharedPtr<DBCommand> myFindFileCommand;
    KXSharedPtr<DBCommand> myInsertFileCommand;
};

#endif // FINDFILEIDRUNNABLE_H
