/*
 * Reads the list with one join and keeps the ids until takeFileIds hands them over. The inner join
 * leaves out recent entries whose book has no Books row.
 */
#include "LoadRecentBooksRunnable.h"

#include "SQLiteFactory.h"

LoadRecentBooksRunnable::LoadRecentBooksRunnable(DBConnection &connection) {
    myLoadRecentBooksCommand = createSQLiteCommand0(
        "SELECT b.file_id FROM Books AS b \tINNER JOIN RecentBooks AS rb ON b.book_id = "
        "rb.book_id ORDER BY rb.book_index; ",
        connection);
}

bool LoadRecentBooksRunnable::perform() {
    KXSharedPtr<DBDataReader> reader = myLoadRecentBooksCommand->executeReader();
    if (reader.isNull()) {
        return false;
    }
    myFileIds.clear();
    // A row without an integer id turns the result false, but the ids around it are kept.
    bool result = true;
    while (reader->next()) {
        if (reader->type(0) == DBValue::DBINT) {
            myFileIds.push_back(reader->intValue(0));
        } else {
            result = false;
        }
    }
    reader->close();
    return result;
}

void LoadRecentBooksRunnable::takeFileIds(std::vector<int> &out) {
    out.swap(myFileIds);
    myFileIds.clear();
}
