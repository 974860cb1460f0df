/*
 * Rewrites the RecentBooks table from the list given to setBooks(), clearing it first and then
 * inserting one row per book in list order. An empty list just leaves the table empty.
 */
#include "SaveRecentBooksRunnable.h"

#include "SQLiteFactory.h"

SaveRecentBooksRunnable::SaveRecentBooksRunnable(DBConnection &connection) {
    myDeleteRecentBooksCommand = createSQLiteCommand0("DELETE FROM RecentBooks; ", connection);
    myInsertRecentBookCommand =
        createSQLiteCommand1("INSERT INTO RecentBooks (book_id) VALUES (@book_id); ", connection,
                             "@book_id", DBValue::DBINT);
}

bool SaveRecentBooksRunnable::perform() {
    if (!myDeleteRecentBooksCommand->execute()) {
        return false;
    }
    DBIntValue &bookId = myInsertRecentBookCommand->parameter("@book_id").intValue();
    for (const KXSharedPtr<BookRecord> &book : myBooks) {
        // This check follows the delete, so a failure needs the caller's rollback to bring the old
        // list back.
        if (book.isNull() || book->id() == 0) {
            return false;
        }
        bookId.setValue(book->id());
        if (!myInsertRecentBookCommand->execute()) {
            return false;
        }
    }
    return true;
}
