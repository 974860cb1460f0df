/*
 * Stores the author list of a book by overwriting its positions from the front and then cutting
 * off the tail. Each author is looked up first and inserted only if absent, so books share author
 * rows. A failure returns at once, before the tail is cut, and leaves the links already written to
 * the caller's transaction, if there is one.
 */
#include "SaveAuthorsRunnable.h"

#include "BooksDBRowId.h"
#include "SQLiteFactory.h"

SaveAuthorsRunnable::SaveAuthorsRunnable(DBConnection &connection) {
    myInsertBookAuthorCommand = createSQLiteCommand3(
        "INSERT OR REPLACE INTO BookAuthor (author_id, book_id, author_index) VALUES "
        "(@author_id, @book_id, @author_index); ",
        connection, "@author_id", DBValue::DBINT, "@book_id", DBValue::DBINT, "@author_index",
        DBValue::DBINT);
    myTrimBookAuthorsCommand = createSQLiteCommand2(
        "DELETE FROM BookAuthor WHERE book_id = @book_id AND author_index > @authors_number; ",
        connection, "@book_id", DBValue::DBINT, "@authors_number", DBValue::DBINT);
    // Both name and sort key must match, so the same name under another sort key gets a row of its
    // own.
    myFindAuthorCommand = createSQLiteCommand2(
        "SELECT author_id FROM Authors WHERE name = @name AND sort_key = @sort_key; ", connection,
        "@name", DBValue::DBTEXT, "@sort_key", DBValue::DBTEXT);
    myInsertAuthorCommand = createSQLiteCommand2(
        "INSERT INTO Authors (name, sort_key) VALUES (@name, @sort_key); SELECT "
        "last_insert_rowid() AS author_id; ",
        connection, "@name", DBValue::DBTEXT, "@sort_key", DBValue::DBTEXT);
}

bool SaveAuthorsRunnable::perform() {
    // Id 0 marks a book without a Books row, so there is nothing the links could point to.
    if (myBook.isNull() || myBook->id() == 0) {
        return false;
    }
    const int bookId = myBook->id();
    // Set once, since the book id is the same for each author in the loop.
    myInsertBookAuthorCommand->parameter("@book_id").intValue().setValue(bookId);
    int index = 0;
    for (const KXSharedPtr<AuthorRecord> &author : myBook->authors()) {
        myFindAuthorCommand->parameter("@name").textValue().setValue(author->displayName());
        myFindAuthorCommand->parameter("@sort_key").textValue().setValue(author->sortKey());
        int authorId = booksDBRowId(myFindAuthorCommand->executeScalar());
        if (authorId == 0) {
            myInsertAuthorCommand->parameter("@name").textValue().setValue(author->displayName());
            myInsertAuthorCommand->parameter("@sort_key").textValue().setValue(author->sortKey());
            authorId = booksDBRowId(myInsertAuthorCommand->executeScalar());
            if (authorId == 0) {
                return false;
            }
        }
        myInsertBookAuthorCommand->parameter("@author_id").intValue().setValue(authorId);
        // Incremented before use, so the first author gets position 1 and index ends as the number
        // of authors.
        myInsertBookAuthorCommand->parameter("@author_index").intValue().setValue(++index);
        if (!myInsertBookAuthorCommand->execute()) {
            return false;
        }
    }
    myTrimBookAuthorsCommand->parameter("@book_id").intValue().setValue(bookId);
    // If a list shrinks from three authors to one, index is 1 and positions 2 and 3 are deleted.
    // An empty list gives 0, which removes all the book's author links.
    myTrimBookAuthorsCommand->parameter("@authors_number").intValue().setValue(index);
    return myTrimBookAuthorsCommand->execute();
}
