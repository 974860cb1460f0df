#ifndef BOOKAUTHORS_H
#define BOOKAUTHORS_H

#include <string>

#include "BaseDBObject.h"

// A link of a book and an author (table BookAuthor).
class BookAuthors : public BaseDBObject {
public:
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;

    int author_id = 0;
    int book_id = 0;
    int author_index = 0;
};

#endif // BOOKAUTHORS_H
