/*
 * Supplies the SQL for the PageRef table and reads its rows back into objects. The code passed to
 * sqlText must also go to readRows, which accepts just the two SELECT codes, 257 and 258.
 */
#include "PageRef.h"

#include <QDebug>

DBStatement PageRef::insertStatement() const {
    return DBStatement{"INSERT INTO PageRef (book_id,segment,word,_char) VALUES (?,?,?,?);",
                       DBValues{DBValue(book_id), DBValue(segment), DBValue(word), DBValue(_char)}};
}

int PageRef::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 257 && code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<PageRef> row(new PageRef);
        if (code == 257) {
            // The column numbers follow the SELECT list in sqlText, so a change of the order there
            // must be made here and in the branch for 258 as well.
            row->book_id = columnInt(statement, 0);
            row->segment = columnInt(statement, 1);
            row->word = columnInt(statement, 2);
            row->_char = columnInt(statement, 3);
        } else if (code == 258) {
            row->book_id = columnInt(statement, 0);
            row->segment = columnInt(statement, 1);
            row->word = columnInt(statement, 2);
            row->_char = columnInt(statement, 3);
        }
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *PageRef::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT INTO PageRef (book_id,segment,word,_char) values (?,?,?,?);";
    case 257:
        return "SELECT book_id,segment,word,_char FROM PageRef;";
    case 258:
        return "SELECT book_id,segment,word,_char FROM PageRef WHERE book_id = ?;";
    // readRows returns 0 for this code without stepping the statement, so the delete is not
    // carried out through there.
    case 259:
        return "DELETE FROM PageRef WHERE book_id = ?;";
    default:
        return nullptr;
    }
}
