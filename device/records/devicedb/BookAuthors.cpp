#include "BookAuthors.h"

#include <QDebug>

int BookAuthors::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 257 && code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<BookAuthors> row(new BookAuthors);
        if (code == 257) {
            row->author_id = columnInt(statement, 0);
            row->book_id = columnInt(statement, 1);
            row->author_index = columnInt(statement, 2);
        } else if (code == 258) {
            row->book_id = columnInt(statement, 0);
            row->author_index = columnInt(statement, 1);
        }
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *BookAuthors::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT OR REPLACE INTO BookAuthor (book_id,author_id,author_index) values (?,?,?);";
    case 257:
        return "SELECT author_id,book_id,author_index FROM BookAuthor;";
    case 258:
        return "SELECT book_id,author_index FROM BookAuthor where author_id = ?;";
    default:
        return nullptr;
    }
}
