#ifndef BOOKSERIES_H
#define BOOKSERIES_H

#include <string>

#include "BaseDBObject.h"

// A link of a book and a series (table BookTag).
class BookSeries : public BaseDBObject {
public:
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;

    int tag_id = -1;
    int book_id = -1;
    int tag_index = -1;
};

#endif // BOOKSERIES_H
