/*
 * Brings the child rows of one path in line with a list of names by comparing two sets: names
 * stored but no longer wanted are deleted, names wanted but not stored are inserted. The row id
 * found for the path serves as parent for both steps.
 */
#include "SaveFileEntriesRunnable.h"

#include <map>
#include <set>

#include "BooksDBRowId.h"
#include "SQLiteFactory.h"

SaveFileEntriesRunnable::SaveFileEntriesRunnable(DBConnection &connection)
    : myFindFileIdRunnable(connection), myDeleteFileEntriesRunnable(connection) {
    myInsertFileCommand = FindFileIdRunnable::createInsertCommand(connection);
    // coalesce lets an id of 0 select the rows whose parent_id is NULL.
    myChildrenCommand = createSQLiteCommand1(
        "SELECT file_id, name FROM Files WHERE coalesce(parent_id, 0) = @file_id; ", connection,
        "@file_id", DBValue::DBINT);
}

bool SaveFileEntriesRunnable::perform() {
    myFindFileIdRunnable.setFile(path, true);
    if (!myFindFileIdRunnable.perform()) {
        return false;
    }
    const int parentId = myFindFileIdRunnable.fileId();

    // Maps each stored name to its row id, which the delete needs.
    std::map<std::string, int> stored;
    myChildrenCommand->parameter("@file_id").intValue().setValue(parentId);
    {
        // The inner block lets go of the reader before the same table is changed.
        KXSharedPtr<DBDataReader> reader = myChildrenCommand->executeReader();
        if (reader.isNull()) {
            return false;
        }
        while (reader->next()) {
            if (reader->type(0) != DBValue::DBINT) {
                return false;
            }
            stored[reader->textValue(1, "")] = reader->intValue(0);
        }
    }

    // Empty names are left out here and skipped again when inserting, so a stored row with an
    // empty name is deleted.
    std::set<std::string> wanted;
    for (const std::string &name : entries) {
        if (!name.empty()) {
            wanted.insert(name);
        }
    }
    for (const auto &entry : stored) {
        if (wanted.count(entry.first) == 0 &&
            !myDeleteFileEntriesRunnable.deleteRow(entry.second)) {
            return false;
        }
    }

    myInsertFileCommand->parameter("@parent_id").intValue().setValue(parentId);
    FindFileIdRunnable::clearInsertSettings(*myInsertFileCommand);
    DBTextValue &name = myInsertFileCommand->parameter("@name").textValue();
    std::set<std::string> inserted;
    for (const std::string &entry : entries) {
        if (entry.empty()) {
            continue;
        }
        // With "a" stored and a, a, b listed, the first a is skipped, while the second a and b go
        // on to the insert.
        if (stored.count(entry) != 0 && inserted.insert(entry).second) {
            continue;
        }
        // A name listed twice meets the unique constraint, as it would have
        // on an empty archive row.
        name.setValue(entry);
        if (booksDBRowId(myInsertFileCommand->executeScalar()) == 0) {
            return false;
        }
        inserted.insert(entry);
    }
    return true;
}
