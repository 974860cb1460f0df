/*
 * Empties the tree below a Files row by depth-first recursion. For each child the rows below it go
 * first, then its leftovers in the attached databases, and when all children are done one
 * statement deletes them together. The first failure ends the whole walk with false; no
 * transaction is opened here, so undoing earlier deletions is up to the caller.
 */
#include "DeleteFileEntriesRunnable.h"

#include <vector>

#include "SQLiteFactory.h"

DeleteFileEntriesRunnable::DeleteFileEntriesRunnable(DBConnection &connection)
    : myCleaner(connection) {
    myDeleteChildrenCommand = createSQLiteCommand1("DELETE FROM Files WHERE parent_id = @file_id; ",
                                                   connection, "@file_id", DBValue::DBINT);
    myFindChildrenCommand =
        createSQLiteCommand1("SELECT file_id FROM Files WHERE coalesce(parent_id, 0) = @file_id; ",
                             connection, "@file_id", DBValue::DBINT);
    myDeleteRowCommand = createSQLiteCommand1("DELETE FROM Files WHERE file_id = @file_id; ",
                                              connection, "@file_id", DBValue::DBINT);
}

bool DeleteFileEntriesRunnable::perform() {
    return deleteEntries(fileId);
}

bool DeleteFileEntriesRunnable::deleteEntries(int id) {
    return deleteEntries(id, 0);
}

bool DeleteFileEntriesRunnable::deleteEntries(int id, int depth) {
    // The starting row has depth 0, so depth 64 is still searched and depth 65 fails.
    if (depth > MAX_DEPTH) {
        return false;
    }
    myFindChildrenCommand->parameter("@file_id").intValue().setValue(id);
    std::vector<int> children;
    {
        KXSharedPtr<DBDataReader> reader = myFindChildrenCommand->executeReader();
        if (reader.isNull()) {
            return false;
        }
        while (reader->next()) {
            if (reader->type(0) != DBValue::DBINT) {
                reader->close();
                return false;
            }
            children.push_back(reader->intValue(0));
        }
        // The recursion runs this command again, which an open reader forbids.
        reader->close();
    }
    if (children.empty()) {
        return true;
    }
    for (int child : children) {
        // A row that is its own parent fails at once instead of using up the depth limit.
        if (child == id || !deleteEntries(child, depth + 1) || !myCleaner.clean(child)) {
            return false;
        }
    }
    // By now no child has rows of its own below it, and each has been cleaned.
    myDeleteChildrenCommand->parameter("@file_id").intValue().setValue(id);
    return myDeleteChildrenCommand->execute();
}

bool DeleteFileEntriesRunnable::deleteRow(int id) {
    // Cleaning comes before the row's own delete, while its book can still be looked up.
    if (!deleteEntries(id, 0) || !myCleaner.clean(id)) {
        return false;
    }
    myDeleteRowCommand->parameter("@file_id").intValue().setValue(id);
    return myDeleteRowCommand->execute();
}
