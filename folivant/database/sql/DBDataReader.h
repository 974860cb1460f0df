/*
 * Interface for walking a command's result: callers call next() before each row, the first
 * included, and read columns while it returns true.
 */
#ifndef DBDATAREADER_H
#define DBDATAREADER_H

#include <cstddef>
#include <string>

#include "DBValue.h"

// A forward reader over the rows of a command. Columns count from 0.
class DBDataReader {
public:
    virtual ~DBDataReader();

    virtual bool next() = 0;
    virtual bool reset() = 0;
    virtual void close() = 0;
    virtual std::size_t columnCount() const = 0;
    // Lets a caller check a column's kind before reading it, as when an id must be an integer.
    virtual DBValue::ValueType type(std::size_t column) const = 0;
    virtual KXSharedPtr<DBValue> value(std::size_t column) const = 0;
    virtual int intValue(std::size_t column) const = 0;
    virtual double realValue(std::size_t column) const = 0;
    virtual std::string textValue(std::size_t column, const std::string &defaultValue) const = 0;
};

#endif // DBDATAREADER_H
