/*
 * Creates values by type code and reports each class's fixed kind, which callers check before
 * casting.
 */
#include "DBValue.h"

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can ask for it
// in any order.
KXSharedPtr<DBValue> &dbSharedNullValue() {
    static KXSharedPtr<DBValue> value(new DBNullValue());
    return value;
}

// Made during static initialisation, so that every null handed out is the
// same object from the start.
const KXSharedPtr<DBValue> &dbNullValueAtStart = dbSharedNullValue();

} // namespace

DBValue::~DBValue() = default;

KXSharedPtr<DBValue> DBValue::create(int type) {
    switch (type) {
    case DBNULL:
        // Sharing one object works because a null value has no state to change.
        return dbSharedNullValue();
    case DBINT:
        return KXSharedPtr<DBValue>(new DBIntValue());
    case DBREAL:
        return KXSharedPtr<DBValue>(new DBRealValue());
    case DBTEXT:
        return KXSharedPtr<DBValue>(new DBTextValue());
    default:
        return KXSharedPtr<DBValue>();
    }
}

DBValue::ValueType DBNullValue::type() const {
    return DBNULL;
}

DBValue::ValueType DBIntValue::type() const {
    return DBINT;
}

DBValue::ValueType DBRealValue::type() const {
    return DBREAL;
}

DBValue::ValueType DBTextValue::type() const {
    return DBTEXT;
}
