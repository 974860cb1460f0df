#ifndef BOOKS_H
#define BOOKS_H

#include <string>

#include "BaseDBObject.h"

// A book (table Books).
class Books : public BaseDBObject {
public:
    ~Books() override;
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;

    int oid = -1;
    int book_id = -1;
    std::string encoding;
    std::string language;
    std::string title;
    int file_id = -1;
};

#endif // BOOKS_H
