#ifndef SERIES_H
#define SERIES_H

#include <string>

#include "BaseDBObject.h"

// A series, kept as a tag without a parent (table Tags).
class Series : public BaseDBObject {
public:
    DBStatement insertStatement() const override;
    int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const override;
    const char *sqlText(int code) const override;
    std::string describeRow() const;

    int seriesid = -1;
    std::string name;
};

#endif // SERIES_H
