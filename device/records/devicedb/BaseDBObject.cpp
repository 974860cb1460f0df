#include "BaseDBObject.h"

#include <sqlite3.h>

thread_local int BaseDBObject::lastStepResult = SQLITE_DONE;

BaseDBObject::~BaseDBObject() = default;

DBStatement BaseDBObject::insertStatement() const {
    return DBStatement();
}

int BaseDBObject::readRows(int, sqlite3_stmt *, DBObjectList &) const {
    return 0;
}

const char *BaseDBObject::sqlText(int) const {
    return nullptr;
}

int BaseDBObject::columnInt(sqlite3_stmt *statement, int column) {
    return column < sqlite3_column_count(statement) ? sqlite3_column_int(statement, column) : 0;
}

std::string BaseDBObject::columnText(sqlite3_stmt *statement, int column) {
    if (column >= sqlite3_column_count(statement)) {
        return std::string();
    }
    const unsigned char *text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char *>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool BaseDBObject::stepRow(sqlite3_stmt *statement) {
    lastStepResult = statement != nullptr ? sqlite3_step(statement) : SQLITE_MISUSE;
    return lastStepResult == SQLITE_ROW;
}
