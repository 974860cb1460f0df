/*
 * Supplies the SQL for series, which live in the Tags table, and reads them back. readRows must be
 * given the code whose text sqlText returned: 257 lists the tags and 258 looks one up by name.
 */
#include "Series.h"

#include <QDebug>
#include <QString>

DBStatement Series::insertStatement() const {
    return DBStatement{"INSERT INTO Tags (name) values (?);", DBValues{DBValue(name)}};
}

int Series::readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const {
    if (code != 257 && code != 258) {
        return 0;
    }
    int count = 0;
    while (stepRow(statement)) {
        boost::shared_ptr<Series> row(new Series);
        if (code == 257) {
            row->seriesid = columnInt(statement, 0);
            row->name = columnText(statement, 1);
        } else if (code == 258) {
            // The query for 258 is SELECT *, so this relies on tag_id being the first column of
            // the table. The name is not copied and stays empty in the result.
            row->seriesid = columnInt(statement, 0);
        }
        results.push_back(row);
        ++count;
    }
    return count;
}

const char *Series::sqlText(int code) const {
    switch (code) {
    case 256:
        return "INSERT INTO Tags (name) values (?);";
    case 257:
        return "SELECT tag_id,name FROM Tags;";
    case 258:
        return "SELECT * FROM Tags where name = ?;";
    default:
        return nullptr;
    }
}

std::string Series::describeRow() const {
    return QString::asprintf("Series :[seriesid = %d , name = \"%s\"] \n", seriesid, name.c_str())
        .toStdString();
}
