#ifndef BOOKCOVER_H
#define BOOKCOVER_H

#include <string>

#include "BaseDBObject.h"

// A cover row of a cover database (table BookCover); the picture itself, image_data, is written and
// read as a BLOB by the cover access.
class BookCover : public BaseDBObject {
public:
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;

    int image_id = 0;
    int book_id = 0;
    int image_size = 0;
    int rowid = 0;
};

#endif // BOOKCOVER_H
