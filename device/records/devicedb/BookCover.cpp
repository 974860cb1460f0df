#include "BookCover.h"

#include <QDebug>

int BookCover::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<BookCover> row(new BookCover);
        row->image_id = columnInt(statement, 0);
        row->book_id = columnInt(statement, 1);
        row->image_size = columnInt(statement, 2);
        row->rowid = columnInt(statement, 3);
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *BookCover::sqlText(int code) const {
    switch (code) {
    case 258:
        return "SELECT image_id,book_id,image_size,ROWID FROM BookCover WHERE book_id = ?;";
    default:
        return nullptr;
    }
}
