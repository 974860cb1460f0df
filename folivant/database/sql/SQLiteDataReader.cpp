/*
 * Reads the rows of a command's statements as one sequence, stepping the command's own handles. A
 * call to next() must come before the first value is read, and the column methods then look at the
 * row it stopped on. The command stays locked against other runs until close(), which the
 * destructor also calls.
 */
#include "SQLiteDataReader.h"

#include <sqlite3.h>

#include "SQLiteCommand.h"

SQLiteDataReader::SQLiteDataReader(SQLiteCommand &command) : myCommand(command) {}

SQLiteDataReader::~SQLiteDataReader() {
    close();
}

sqlite3_stmt *SQLiteDataReader::current() const {
    if (!myOpen || myStatementIndex >= myCommand.myStatements.size()) {
        return nullptr;
    }
    return myCommand.myStatements[myStatementIndex];
}

bool SQLiteDataReader::next() {
    while (sqlite3_stmt *statement = current()) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_OK) {
            continue;
        }
        if (rc == SQLITE_DONE) {
            // The next statement's rows follow on without a break: when the first gives two rows
            // and the second one, next() is true three times and then false. The column count can
            // change between them.
            ++myStatementIndex;
            continue;
        }
        myCommand.dumpImplementationError();
        // An error ends the loop with the same answer as the last row; only the report on standard
        // error tells them apart.
        return false;
    }
    return false;
}

bool SQLiteDataReader::reset() {
    return myCommand.resetStatements();
}

void SQLiteDataReader::close() {
    // A second close must do nothing: by then the command may be locked for a newer reader, and
    // this one would unlock it.
    if (!myOpen) {
        return;
    }
    // When the connection was closed in the meantime, the handles are already finalized: this call
    // makes the command forget them and the reset is left out. The lock is lifted in both cases.
    if (myCommand.connectionUsable()) {
        reset();
    }
    myCommand.myLocked = false;
    myOpen = false;
}

std::size_t SQLiteDataReader::columnCount() const {
    sqlite3_stmt *statement = current();
    return statement == nullptr ? 0 : static_cast<std::size_t>(sqlite3_column_count(statement));
}

int SQLiteDataReader::columnType(std::size_t column) const {
    sqlite3_stmt *statement = current();
    if (statement == nullptr ||
        column >= static_cast<std::size_t>(sqlite3_column_count(statement))) {
        // SQLite's type codes begin at 1, so 0 matches none of them and the typed getters fall
        // back to their defaults.
        return 0;
    }
    return sqlite3_column_type(statement, static_cast<int>(column));
}

DBValue::ValueType SQLiteDataReader::type(std::size_t column) const {
    switch (columnType(column)) {
    case SQLITE_INTEGER:
        return DBValue::DBINT;
    case SQLITE_FLOAT:
        return DBValue::DBREAL;
    case SQLITE_TEXT:
        return DBValue::DBTEXT;
    // A blob or a missing column counts as DBNULL here, while fetchValue answers a null pointer
    // for both.
    default:
        return DBValue::DBNULL;
    }
}

KXSharedPtr<DBValue> SQLiteDataReader::fetchValue(sqlite3_stmt *statement, std::size_t column) {
    if (statement == nullptr ||
        column >= static_cast<std::size_t>(sqlite3_column_count(statement))) {
        return KXSharedPtr<DBValue>();
    }
    const int index = static_cast<int>(column);
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return KXSharedPtr<DBValue>(new DBIntValue(sqlite3_column_int(statement, index)));
    case SQLITE_FLOAT:
        return KXSharedPtr<DBValue>(new DBRealValue(sqlite3_column_double(statement, index)));
    case SQLITE_TEXT: {
        const unsigned char *text = sqlite3_column_text(statement, index);
        // Asked after the text, so that it is the length of the UTF-8 form; with it, a zero byte
        // inside the text does not cut the string.
        const int size = sqlite3_column_bytes(statement, index);
        return KXSharedPtr<DBValue>(
            new DBTextValue(text == nullptr ? std::string()
                                            : std::string(reinterpret_cast<const char *>(text),
                                                          static_cast<std::size_t>(size))));
    }
    case SQLITE_NULL:
        return DBValue::create(DBValue::DBNULL);
    default:
        return KXSharedPtr<DBValue>();
    }
}

KXSharedPtr<DBValue> SQLiteDataReader::value(std::size_t column) const {
    return fetchValue(current(), column);
}

int SQLiteDataReader::intValue(std::size_t column) const {
    if (columnType(column) != SQLITE_INTEGER) {
        return 0;
    }
    return sqlite3_column_int(current(), static_cast<int>(column));
}

double SQLiteDataReader::realValue(std::size_t column) const {
    // The stored type must match, as nothing is converted: a column that holds the integer 3 gives
    // 0.0 here.
    if (columnType(column) != SQLITE_FLOAT) {
        return 0.0;
    }
    return sqlite3_column_double(current(), static_cast<int>(column));
}

std::string SQLiteDataReader::textValue(std::size_t column, const std::string &defaultValue) const {
    // The default stands in for NULL, a number, a blob, a missing column or no row; a stored empty
    // text is returned as empty.
    if (columnType(column) != SQLITE_TEXT) {
        return defaultValue;
    }
    const int index = static_cast<int>(column);
    const unsigned char *text = sqlite3_column_text(current(), index);
    if (text == nullptr) {
        return defaultValue;
    }
    return std::string(reinterpret_cast<const char *>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(current(), index)));
}
