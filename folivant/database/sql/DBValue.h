#ifndef DBVALUE_H
#define DBVALUE_H

#include <string>

#include "KXSharedPtr.h"

// A typed value exchanged with the SQL layer: what a caller places in a
// command's parameter and what a result row gives back. A value never
// changes its kind; a parameter of another kind gets another value object.
class DBValue {
public:
    enum ValueType { DBNULL = 0, DBINT = 1, DBREAL = 2, DBTEXT = 3 };

    virtual ~DBValue();
    virtual ValueType type() const = 0;

    // 0 gives the one shared null value, 1 to 3 a fresh value holding 0,
    // 0.0 or ""; any other code an empty pointer.
    static KXSharedPtr<DBValue> create(int type);
};

class DBNullValue : public DBValue {
public:
    ValueType type() const override;
};

class DBIntValue : public DBValue {
public:
    DBIntValue() = default;
    explicit DBIntValue(int value) : myValue(value) {}
    ValueType type() const override;
    int value() const { return myValue; }
    void setValue(int value) { myValue = value; }

private:
    int myValue = 0;
};

class DBRealValue : public DBValue {
public:
    DBRealValue() = default;
    explicit DBRealValue(double value) : myValue(value) {}
    ValueType type() const override;
    double value() const { return myValue; }
    void setValue(double value) { myValue = value; }

private:
    double myValue = 0.0;
};

class DBTextValue : public DBValue {
public:
    DBTextValue() = default;
    explicit DBTextValue(const std::string &value) : myValue(value) {}
    ValueType type() const override;
    const std::string &value() const { return myValue; }
    void setValue(const std::string &value) { myValue = value; }

private:
    std::string myValue;
};

#endif // DBVALUE_H
