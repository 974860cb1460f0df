/*
 * Keeps a named value and gives typed access to it, turning null pointers passed in into the
 * shared null value.
 */
#include "DBCommandParameter.h"

DBCommandParameter::DBCommandParameter(const std::string &name, int type)
    : myName(name), myValue(DBValue::create(type)) {}

DBCommandParameter::DBCommandParameter(const std::string &name, KXSharedPtr<DBValue> value)
    : myName(name), myValue(value.isNull() ? DBValue::create(DBValue::DBNULL) : value) {}

void DBCommandParameter::setValue(KXSharedPtr<DBValue> value) {
    myValue = value.isNull() ? DBValue::create(DBValue::DBNULL) : value;
}

DBIntValue &DBCommandParameter::intValue() {
    // The pointer can be empty, because DBValue::create() returns none for an unknown type code.
    if (myValue.isNull() || myValue->type() != DBValue::DBINT) {
        static DBIntValue scratch;
        return scratch;
    }
    return static_cast<DBIntValue &>(*myValue);
}

DBTextValue &DBCommandParameter::textValue() {
    if (myValue.isNull() || myValue->type() != DBValue::DBTEXT) {
        // One static object serves every mismatch, so text written here may be seen by a later
        // mismatched call.
        static DBTextValue scratch;
        return scratch;
    }
    return static_cast<DBTextValue &>(*myValue);
}
