/*
 * Looks up the archive's row without inserting one, then turns the names directly below it into
 * paths. An entry c.fb2 of /b/a.zip becomes /b/a.zip:c.fb2; entries nested deeper are not
 * included. The result waits in a member until takeEntries moves it out.
 */
#include "LoadFileEntriesRunnable.h"

#include "SQLiteFactory.h"

LoadFileEntriesRunnable::LoadFileEntriesRunnable(DBConnection &connection)
    : myFindFileIdRunnable(connection) {
    myLoadEntriesCommand =
        createSQLiteCommand1("SELECT name FROM Files WHERE coalesce(parent_id, 0) = @file_id; ",
                             connection, "@file_id", DBValue::DBINT);
}

bool LoadFileEntriesRunnable::perform() {
    myFindFileIdRunnable.setFile(myPath, false);
    if (!myFindFileIdRunnable.perform()) {
        return false;
    }
    myLoadEntriesCommand->parameter("@file_id").intValue().setValue(myFindFileIdRunnable.fileId());
    KXSharedPtr<DBDataReader> reader = myLoadEntriesCommand->executeReader();
    if (reader.isNull()) {
        return false;
    }
    myEntries.clear();
    // A name that is not text is skipped and makes the result false, yet the remaining entries are
    // still loaded.
    bool result = true;
    while (reader->next()) {
        if (reader->type(0) != DBValue::DBTEXT) {
            result = false;
            continue;
        }
        myEntries.push_back(myPath + ":" + reader->textValue(0, ""));
    }
    reader->close();
    return result;
}

void LoadFileEntriesRunnable::takeEntries(std::vector<std::string> &out) {
    out.swap(myEntries);
    myEntries.clear();
}
