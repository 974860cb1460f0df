#include "Books.h"

#include <QDebug>

Books::~Books() {
    qDebug("delete Book book_id =%d", book_id);
}

int Books::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 257 && code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<Books> row(new Books);
        if (code == 257) {
            row->book_id = columnInt(statement, 0);
            row->encoding = columnText(statement, 1);
            row->language = columnText(statement, 2);
            row->title = columnText(statement, 3);
            row->file_id = columnInt(statement, 4);
        } else if (code == 258) {
            row->file_id = columnInt(statement, 0);
        }
        if (code == 257) {
            qDebug("book_id = %d", row->book_id);
        } else {
            qDebug("file_id = %d", row->file_id);
        }
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *Books::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT INTO Books (title,file_id) values (?,?);";
    case 257:
        return "SELECT b.book_id AS book_id, b.encoding AS encoding, b.language AS language, "
               "b.title AS title, b.file_id AS file_id FROM Books AS b;";
    case 258:
        return "SELECT file_id from Books where book_id = ?;";
    default:
        return nullptr;
    }
}
