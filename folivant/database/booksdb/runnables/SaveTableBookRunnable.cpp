/*
 * Saves the main row of a book along one of three paths: a record with an id is updated, one whose
 * file already has a Books row takes that row's id and is updated, and the rest are inserted. Each
 * id handed to a record is also registered with the connection's undo journal, so memory follows
 * the database on rollback.
 */
#include "SaveTableBookRunnable.h"

#include "BooksDBRowId.h"
#include "DBConnection.h"
#include "SQLiteFactory.h"

SaveTableBookRunnable::SaveTableBookRunnable(DBConnection &connection)
    : myConnection(connection), myFindFileIdRunnable(connection) {
    myFindBookIdCommand =
        createSQLiteCommand1("SELECT book_id FROM Books WHERE file_id = @file_id; ", connection,
                             "@file_id", DBValue::DBINT);
    // The values "auto" and "other" are stored as NULL, and the update below does the same so both
    // paths agree.
    myInsertBookCommand = createSQLiteCommand4(
        "INSERT INTO Books (encoding, language, title, file_id) \tVALUES ( "
        "\t\tnullif(@encoding,\"auto\"), \t\tnullif(@language,\"other\"), \t\t@title, "
        "\t\t@file_id \t);  SELECT last_insert_rowid() AS book_id; ",
        connection, "@encoding", DBValue::DBTEXT, "@language", DBValue::DBTEXT, "@title",
        DBValue::DBTEXT, "@file_id", DBValue::DBINT);
    myUpdateBookCommand = createSQLiteCommand4(
        "UPDATE Books SET \tencoding = nullif(@encoding,\"auto\"), \tlanguage = "
        "nullif(@language,\"other\"), \ttitle = @title WHERE \tbook_id = @book_id; ",
        connection, "@encoding", DBValue::DBTEXT, "@language", DBValue::DBTEXT, "@title",
        DBValue::DBTEXT, "@book_id", DBValue::DBINT);
}

void SaveTableBookRunnable::giveId(const KXSharedPtr<BookRecord> &book, int id) {
    book->setId(id);
    // The closure holds its own pointer, which keeps the record alive until the journal entry is
    // run or dropped.
    KXSharedPtr<BookRecord> held = book;
    myConnection.onRollback([held, id]() {
        // A record that has since been given another id keeps it.
        if (held->id() == id) {
            held->setId(0);
        }
    });
}

// Both the insert and the update name these three parameters alike, so one function fills either.
void SaveTableBookRunnable::bindTexts(DBCommand &command, const BookRecord &book) {
    command.parameter("@encoding").textValue().setValue(book.encoding());
    command.parameter("@language").textValue().setValue(book.language());
    command.parameter("@title").textValue().setValue(book.title());
}

bool SaveTableBookRunnable::perform() {
    if (myBook.isNull()) {
        return false;
    }
    if (myBook->id() != 0) {
        return updateTableBook(myBook);
    }
    myFindFileIdRunnable.setFile(myBook->filePath(), true);
    if (!myFindFileIdRunnable.perform()) {
        return false;
    }
    const int fileId = myFindFileIdRunnable.fileId();
    myFindBookIdCommand->parameter("@file_id").intValue().setValue(fileId);
    // Looking by file before inserting keeps a second record of the same file from adding another
    // Books row.
    const int bookId = booksDBRowId(myFindBookIdCommand->executeScalar());
    if (bookId != 0) {
        // The update finds its row by the record's id, so the id has to be set first.
        giveId(myBook, bookId);
        return updateTableBook(myBook);
    }
    return insertTableBook(myBook, fileId);
}

bool SaveTableBookRunnable::updateTableBook(const KXSharedPtr<BookRecord> &book) {
    bindTexts(*myUpdateBookCommand, *book);
    myUpdateBookCommand->parameter("@book_id").intValue().setValue(book->id());
    // An UPDATE that matches no row still executes successfully, so the row count is what reveals
    // a stale id.
    return myUpdateBookCommand->execute() && myConnection.changedRows() == 1;
}

bool SaveTableBookRunnable::insertTableBook(const KXSharedPtr<BookRecord> &book, int fileId) {
    bindTexts(*myInsertBookCommand, *book);
    myInsertBookCommand->parameter("@file_id").intValue().setValue(fileId);
    // The command's second statement returns the new row's id; 0 is treated as a failed insert.
    const int id = booksDBRowId(myInsertBookCommand->executeScalar());
    if (id == 0) {
        return false;
    }
    giveId(book, id);
    return true;
}
