#ifndef SQLITEDATAREADER_H
#define SQLITEDATAREADER_H

#include "DBDataReader.h"

struct sqlite3_stmt;
class SQLiteCommand;

// Reads the rows of every statement of a command as one sequence. The
// command is locked while the reader is open and must outlive it.
class SQLiteDataReader : public DBDataReader {
public:
    explicit SQLiteDataReader(SQLiteCommand &command);
    ~SQLiteDataReader() override;

    bool next() override;
    bool reset() override;
    void close() override;
    std::size_t columnCount() const override;
    DBValue::ValueType type(std::size_t column) const override;
    KXSharedPtr<DBValue> value(std::size_t column) const override;
    int intValue(std::size_t column) const override;
    double realValue(std::size_t column) const override;
    std::string textValue(std::size_t column, const std::string &defaultValue) const override;

    // Column of a statement's current row as a value: empty for a blob or
    // a column out of range, the shared null for NULL.
    static KXSharedPtr<DBValue> fetchValue(sqlite3_stmt *statement, std::size_t column);

private:
    sqlite3_stmt *current() const;
    // The SQLite type of the column, or 0 when out of range.
    int columnType(std::size_t column) const;

    SQLiteCommand &myCommand;
    std::size_t myStatementIndex = 0;
    bool myOpen = true;
};

#endif // SQLITEDATAREADER_H
