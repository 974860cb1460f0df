/*
 * Stores a book's stack of reading positions with two commands made once and reused. The caller
 * fills bookId and stack, then perform() trims the rows past the new depth before writing the
 * entries from the front.
 */
#include "SaveBookStateStackRunnable.h"

#include "SQLiteFactory.h"

SaveBookStateStackRunnable::SaveBookStateStackRunnable(DBConnection &connection) {
    myTrimStackCommand = createSQLiteCommand2(
        "DELETE FROM BookStateStack WHERE book_id = @book_id AND position > @stackSize; ",
        connection, "@book_id", DBValue::DBINT, "@stackSize", DBValue::DBINT);
    myInsertStackEntryCommand = createSQLiteCommand5(
        "INSERT OR REPLACE INTO BookStateStack(book_id, position, paragraph, word, char) VALUES "
        "(@book_id, @position, @paragraph, @word, @char); ",
        connection, "@book_id", DBValue::DBINT, "@position", DBValue::DBINT, "@paragraph",
        DBValue::DBINT, "@word", DBValue::DBINT, "@char", DBValue::DBINT);
}

bool SaveBookStateStackRunnable::perform() {
    myTrimStackCommand->parameter("@book_id").intValue().setValue(bookId);
    // With three entries, rows at 4 and above go and 1 to 3 are rewritten below; an empty stack
    // clears every position above 0.
    myTrimStackCommand->parameter("@stackSize").intValue().setValue(static_cast<int>(stack.size()));
    if (!myTrimStackCommand->execute()) {
        return false;
    }
    DBCommand &insert = *myInsertStackEntryCommand;
    insert.parameter("@book_id").intValue().setValue(bookId);
    int position = 0;
    for (const ReadingPosition &entry : stack) {
        // The increment comes first, so the front entry lands on 1 and the next on 2.
        insert.parameter("@position").intValue().setValue(++position);
        insert.parameter("@paragraph").intValue().setValue(entry.paragraph);
        insert.parameter("@word").intValue().setValue(entry.word);
        insert.parameter("@char").intValue().setValue(entry.character);
        // Rows already trimmed or written stay unless the caller rolls back.
        if (!insert.execute()) {
            return false;
        }
    }
    return true;
}
