#include "FindFileIdRunnable.h"

#include "BooksDBRowId.h"
#include "KXFile.h"
#include "SQLiteFactory.h"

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

void FindFileIdRunnable::clearInsertSettings(DBCommand &insert) {
    for (const char *name : {"@size", "@page", "@perpagesize", "@zoomindex", "@leftmargin",
                             "@autohype", "@bold", "@italic"}) {
        insert.parameter(name).intValue().setValue(0);
    }
}

FindFileIdRunnable::FindFileIdRunnable(DBConnection &connection) {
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

bool FindFileIdRunnable::perform() {
    const std::string resolved = KXFile(myPath).resolvedPath();
    const std::string physical = KXFile(resolved).physicalFilePath();
    const std::size_t slash = physical.rfind('/');
    const std::string directory =
        slash == std::string::npos ? std::string() : physical.substr(0, slash);
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;

    clearInsertSettings(*myInsertFileCommand);
    DBTextValue &name = myFindFileCommand->parameter("@name").textValue();
    DBIntValue &parent = myFindFileCommand->parameter("@parent_id").intValue();
    name.setValue(directory);
    parent.setValue(0);
    bool last = false;
    for (;;) {
        int id = booksDBRowId(myFindFileCommand->executeScalar());
        if (id == 0) {
            if (!myInsertMissing) {
                return false;
            }
            myInsertFileCommand->parameter("@name").textValue().setValue(name.value());
            myInsertFileCommand->parameter("@parent_id").intValue().setValue(parent.value());
            id = booksDBRowId(myInsertFileCommand->executeScalar());
            if (id == 0) {
                return false;
            }
        }
        if (last) {
            myFileId = id;
            return true;
        }
        const std::size_t colon = resolved.find(':', start);
        last = colon == std::string::npos;
        name.setValue(resolved.substr(start, last ? std::string::npos : colon - start));
        parent.setValue(id);
        start = last ? resolved.size() : colon + 1;
    }
}
