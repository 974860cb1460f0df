#include "BookSeries.h"

#include <QDebug>

int BookSeries::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 257 && code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<BookSeries> row(new BookSeries);
        if (code == 257) {
            row->tag_id = columnInt(statement, 0);
            row->book_id = columnInt(statement, 1);
        } else if (code == 258) {
            row->book_id = columnInt(statement, 0);
        }
        row->tag_index = 0;
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *BookSeries::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT OR REPLACE INTO BookTag (book_id,tag_id) values (?,?);";
    case 257:
        return "SELECT tag_id,book_id FROM BookTag;";
    case 258:
        return "SELECT book_id FROM BookTag where tag_id = ?;";
    default:
        return nullptr;
    }
}
