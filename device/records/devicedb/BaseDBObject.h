#ifndef BASEDBOBJECT_H
#define BASEDBOBJECT_H

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

#include "DBValues.h"

struct sqlite3_stmt;
class BaseDBObject;

using DBObjectList = std::vector<boost::shared_ptr<BaseDBObject>>;

// A row of one table and the source of that table's statements: the
// template of each query code, its own INSERT built from its fields, and
// the reading of result rows into new objects of its class.
class BaseDBObject {
public:
    virtual ~BaseDBObject();
    // The object's own INSERT with its values; empty when the class has none.
    virtual DBStatement insertStatement() const;
    // Steps the statement while it gives rows, appending one new object a
    // row; answers the number appended (0 without stepping for a code whose
    // rows the class does not read).
    virtual int readRows(int code, sqlite3_stmt *statement, DBObjectList &results) const;
    // The statement of a query code, with "?" for its values; null when the
    // class has no such code.
    virtual const char *sqlText(int code) const;

    // The result of the last step that readRows made on this thread (SQLITE_ROW while rows
    // come, SQLITE_DONE at their end, an error code when a step failed).
    static thread_local int lastStepResult;

protected:
    // Column helpers for readRows.
    static int columnInt(sqlite3_stmt *statement, int column);
    static std::string columnText(sqlite3_stmt *statement, int column);
    static bool stepRow(sqlite3_stmt *statement);
};

#endif // BASEDBOBJECT_H
