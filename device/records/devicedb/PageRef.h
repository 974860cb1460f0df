#ifndef PAGEREF_H
#define PAGEREF_H

#include <string>

#include "BaseDBObject.h"

// A page start of a book's page table (table PageRef): paragraph, word and character index.
class PageRef : public BaseDBObject {
public:
    DBStatement insertStatement() const override;
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;

    int book_id = 0;
    int segment = 0;
    int word = 0;
    int _char = 0;
};

#endif // PAGEREF_H
