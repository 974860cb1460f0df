/*
 * Runs five deletes as one command that shares a single @file_id. Four of them find the book
 * through Books.file_id, so the Books row must still exist when clean runs; a file without a book
 * simply matches nothing there.
 */
#include "FileRowCleaner.h"

#include "SQLiteFactory.h"

FileRowCleaner::FileRowCleaner(DBConnection &connection) {
    myCommand = createSQLiteCommand1(
        "DELETE FROM RecentBooks WHERE book_id IN (SELECT book_id FROM Books WHERE file_id = "
        "@file_id); "
        "DELETE FROM BookStateStack WHERE book_id IN (SELECT book_id FROM Books WHERE file_id = "
        "@file_id); "
        "DELETE FROM StackPosition WHERE book_id IN (SELECT book_id FROM Books WHERE file_id = "
        "@file_id); "
        "DELETE FROM BookList WHERE book_id IN (SELECT book_id FROM Books WHERE file_id = "
        "@file_id); "
        "DELETE FROM NetFiles WHERE file_id = @file_id; ",
        connection, "@file_id", DBValue::DBINT);
}

bool FileRowCleaner::clean(int fileId) {
    myCommand->parameter("@file_id").intValue().setValue(fileId);
    return myCommand->execute();
}
