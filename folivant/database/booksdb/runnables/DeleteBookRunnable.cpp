/*
 * Resolves the path to its Files row, cleans up what hangs on that row, then deletes it, stopping
 * at the first failure.
 */
#include "DeleteBookRunnable.h"

#include "SQLiteFactory.h"

DeleteBookRunnable::DeleteBookRunnable(DBConnection &connection)
    : myFindFileIdRunnable(connection), myCleaner(connection) {
    myDeleteFileCommand = createSQLiteCommand1("DELETE FROM Files WHERE file_id = @file_id; ",
                                               connection, "@file_id", DBValue::DBINT);
}

bool DeleteBookRunnable::perform() {
    myFindFileIdRunnable.setFile(path, true);
    if (!myFindFileIdRunnable.perform()) {
        return false;
    }
    const int id = myFindFileIdRunnable.fileId();
    // Must precede the delete: the cleaner finds the book through its Books row, which goes with
    // the file.
    if (!myCleaner.clean(id)) {
        return false;
    }
    myDeleteFileCommand->parameter("@file_id").intValue().setValue(id);
    return myDeleteFileCommand->execute();
}
