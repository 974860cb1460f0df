#ifndef AUTHORS_H
#define AUTHORS_H

#include <string>

#include "BaseDBObject.h"

// An author (table Authors).
class Authors : public BaseDBObject {
public:
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;

    int author_id = 0;
    std::string name;
    std::string sort_key;
};

#endif // AUTHORS_H
