#ifndef SQLITETESTROWS_H
#define SQLITETESTROWS_H

#include <sqlite3.h>

#include <string>
#include <vector>

// The rows of a query on an open database as texts ("NULL" for a null
// value); a query that cannot be prepared gives one row "error: " and the
// reason.
inline std::vector<std::vector<std::string>> sqliteTestRows(sqlite3 *db, const std::string &sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char *text = sqlite3_column_text(statement, i);
                row.push_back(text == nullptr ? "NULL" : reinterpret_cast<const char *>(text));
            }
            rows.push_back(row);
        }
    } else {
        rows.push_back({std::string("error: ") + sqlite3_errmsg(db)});
    }
    sqlite3_finalize(statement);
    return rows;
}

#endif // SQLITETESTROWS_H
