/*
 * Walks a path from its folder through the file to the innermost archive entry, using the id found
 * at each level as the parent id of the next. Inside a transaction the resolved rows are
 * remembered, so a following path with the same beginning skips those queries. The caller sets the
 * path with setFile, runs perform and then reads fileId, which stays 0 if the walk fails.
 */
#include "FindFileIdRunnable.h"

#include <algorithm>

#include "BooksDBRowId.h"
#include "DBConnection.h"
#include "KXFile.h"
#include "SQLiteFactory.h"

// Zero stands for "not set" in the parameters and is stored as NULL, so a folder row has a NULL
// parent_id. The trailing SELECT lets executeScalar hand back the new row's id.
const std::string FindFileIdRunnable::InsertFileText =
    "INSERT INTO Files (name, parent_id, size,page,perpagesize,zoomindex,fontname,leftmargin,"
    "autohype,bold,italic) VALUES(@name, nullif(@parent_id, 0), nullif(@size, 0),nullif(@page, "
    "0),nullif(@perpagesize, 0),nullif(@zoomindex, 0),@fontname,nullif(@leftmargin, "
    "0),nullif(@autohype, 0),nullif(@bold, 0),nullif(@italic, 0)); SELECT last_insert_rowid() "
    "AS file_id;";

KXSharedPtr<DBCommand> FindFileIdRunnable::createInsertCommand(DBConnection &connection) {
    return createSQLiteCommand11(
        InsertFileText, connection, "@name", DBValue::DBTEXT, "@parent_id", DBValue::DBINT, "@size",
        DBValue::DBINT, "@page", DBValue::DBINT, "@perpagesize", DBValue::DBINT, "@zoomindex",
        DBValue::DBINT, "@fontname", DBValue::DBTEXT, "@leftmargin", DBValue::DBINT, "@autohype",
        DBValue::DBINT, "@bold", DBValue::DBINT, "@italic", DBValue::DBINT);
}

// The font name is text and is not among these; a caller that needs it cleared sets it itself.
void FindFileIdRunnable::clearInsertSettings(DBCommand &insert) {
    for (const char *name : {"@size", "@page", "@perpagesize", "@zoomindex", "@leftmargin",
                             "@autohype", "@bold", "@italic"}) {
        insert.parameter(name).intValue().setValue(0);
    }
}

FindFileIdRunnable::FindFileIdRunnable(DBConnection &connection) : myConnection(connection) {
    // A NULL parent never equals a parameter in SQL, so coalesce maps it to 0, the parent id that
    // perform passes for the folder.
    myFindFileCommand = createSQLiteCommand2(
        "SELECT file_id FROM Files WHERE name = @name AND coalesce(parent_id, 0) = @parent_id;",
        connection, "@name", DBValue::DBTEXT, "@parent_id", DBValue::DBINT);
    myInsertFileCommand = createInsertCommand(connection);
}

void FindFileIdRunnable::setFile(const std::string &path, bool insertMissing) {
    myPath = path;
    myInsertMissing = insertMissing;
    myFileId = 0;
}

int FindFileIdRunnable::levelId(std::size_t level, const std::string &name, int parentId) {
    // Only inside a transaction of this connection does no one else change
    // the rows, and the stamp tells whether this connection did.
    const bool remembered = myConnection.inTransaction() &&
                            myChainStamp == myConnection.rowsStamp() && level < myChain.size() &&
                            myChain[level].first == name;
    if (remembered) {
        return myChain[level].second;
    }
    // With /b, a.zip and x.zip remembered, a walk to c.zip in /b differs at level 1: the chain
    // shrinks to /b, since x.zip belonged to a.zip.
    myChain.resize(std::min(myChain.size(), level));
    DBTextValue &nameValue = myFindFileCommand->parameter("@name").textValue();
    DBIntValue &parent = myFindFileCommand->parameter("@parent_id").intValue();
    nameValue.setValue(name);
    parent.setValue(parentId);
    int id = booksDBRowId(myFindFileCommand->executeScalar());
    if (id == 0) {
        if (!myInsertMissing) {
            return 0;
        }
        myInsertFileCommand->parameter("@name").textValue().setValue(name);
        myInsertFileCommand->parameter("@parent_id").intValue().setValue(parentId);
        id = booksDBRowId(myInsertFileCommand->executeScalar());
        if (id == 0) {
            return 0;
        }
    }
    // Taken after the insert, which leaves the rows read before as they were.
    if (myConnection.inTransaction()) {
        if (myChainStamp != myConnection.rowsStamp()) {
            myChain.clear();
            myChainStamp = myConnection.rowsStamp();
        }
        // The chain may have no gaps. If it was just cleared at level 2, its size is 0 and nothing
        // is added; the next walk fills it again from the folder.
        if (myChain.size() == level) {
            myChain.emplace_back(name, id);
        }
    }
    return id;
}

bool FindFileIdRunnable::perform() {
    const std::string resolved = KXFile(myPath).resolvedPath();
    const std::string physical = KXFile(resolved).physicalFilePath();
    const std::size_t slash = physical.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : physical.substr(0, slash);
    // For a physical path /b/a.zip the folder is /b and start is 3. The offset is then used in the
    // resolved path, so the physical path must be its beginning.
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;

    clearInsertSettings(*myInsertFileCommand);
    std::string name = directory;
    int parentId = 0;
    bool last = false;
    // If the rest is a.zip:in.zip, the levels are the folder, a.zip and in.zip. The flag is set
    // when no colon remains, and the next round resolves that last name and returns.
    for (std::size_t level = 0;; ++level) {
        const int id = levelId(level, name, parentId);
        if (id == 0) {
            return false;
        }
        if (last) {
            myFileId = id;
            return true;
        }
        const std::size_t colon = resolved.find(':', start);
        last = colon == std::string::npos;
        name = resolved.substr(start, last ? std::string::npos : colon - start);
        parentId = id;
        start = last ? resolved.size() : colon + 1;
    }
}
