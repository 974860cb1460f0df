/*
 * Links a book to its series, adding the Series row when the title is new. setBook() must come
 * first, and the book must already have its id, so the Books row has to be saved before this runs.
 */
#include "SaveSeriesRunnable.h"

#include "BooksDBRowId.h"
#include "SQLiteFactory.h"

SaveSeriesRunnable::SaveSeriesRunnable(DBConnection &connection) {
    // An index of 0 is stored as NULL, while 3 is stored as 3.
    myInsertBookSeriesCommand = createSQLiteCommand3(
        "INSERT OR REPLACE INTO BookSeries (book_id, series_id, book_index) VALUES (\t@book_id, "
        "\t@series_id, \tnullif(@book_index, 0) ); ",
        connection, "@book_id", DBValue::DBINT, "@series_id", DBValue::DBINT, "@book_index",
        DBValue::DBINT);
    myDeleteBookSeriesCommand =
        createSQLiteCommand1("DELETE FROM BookSeries WHERE \tbook_id = @book_id; ", connection,
                             "@book_id", DBValue::DBINT);
    myFindSeriesCommand = createSQLiteCommand1("SELECT series_id FROM Series WHERE name = @name; ",
                                               connection, "@name", DBValue::DBTEXT);
    myInsertSeriesCommand = createSQLiteCommand1(
        "INSERT INTO Series (name) VALUES (@name); SELECT last_insert_rowid() AS series_id; ",
        connection, "@name", DBValue::DBTEXT);
}

bool SaveSeriesRunnable::perform() {
    if (myBook.isNull() || myBook->id() == 0) {
        return false;
    }
    const std::string &title = myBook->seriesTitle();
    // An empty title means no series: the link is removed and the Series row itself is left alone.
    // Deleting when there is no link still counts as success.
    if (title.empty()) {
        myDeleteBookSeriesCommand->parameter("@book_id").intValue().setValue(myBook->id());
        return myDeleteBookSeriesCommand->execute();
    }
    myFindSeriesCommand->parameter("@name").textValue().setValue(title);
    // An id of 0 stands for no row found, which leads to the insert.
    int seriesId = booksDBRowId(myFindSeriesCommand->executeScalar());
    if (seriesId == 0) {
        myInsertSeriesCommand->parameter("@name").textValue().setValue(title);
        seriesId = booksDBRowId(myInsertSeriesCommand->executeScalar());
        if (seriesId == 0) {
            return false;
        }
    }
    // The link is written last because it needs the id found or inserted above.
    myInsertBookSeriesCommand->parameter("@book_id").intValue().setValue(myBook->id());
    myInsertBookSeriesCommand->parameter("@series_id").intValue().setValue(seriesId);
    myInsertBookSeriesCommand->parameter("@book_index")
        .intValue()
        .setValue(myBook->indexInSeries());
    return myInsertBookSeriesCommand->execute();
}
