#include "Authors.h"

#include <QDebug>

int Authors::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 257 && code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<Authors> row(new Authors);
        if (code == 257) {
            row->author_id = columnInt(statement, 0);
            row->name = columnText(statement, 1);
            row->sort_key = columnText(statement, 2);
        } else if (code == 258) {
            row->author_id = columnInt(statement, 0);
        }
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *Authors::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT INTO Authors (name,sort_key) values (?,?);";
    case 257:
        return "SELECT author_id,name,sort_key FROM Authors;";
    case 258:
        return "SELECT author_id FROM Authors where name = ?;";
    default:
        return nullptr;
    }
}
