#ifndef DBVALUES_H
#define DBVALUES_H

#include <string>
#include <variant>
#include <vector>

// The values of one statement, bound to its "?" parameters in order: an
// int or a UTF-8 text. No value ever enters the statement's text.
using DBValue = std::variant<int, std::string>;
using DBValues = std::vector<DBValue>;

// A statement text with its values.
struct DBStatement {
    std::string sql;
    DBValues values;
    bool empty() const { return sql.empty(); }
};

#endif // DBVALUES_H
