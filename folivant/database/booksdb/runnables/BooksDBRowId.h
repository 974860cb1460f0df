#ifndef BOOKSDBROWID_H
#define BOOKSDBROWID_H

#include "DBValue.h"

// A look-up or insert hit: an integer other than 0; 0 otherwise.
inline int booksDBRowId(const KXSharedPtr<DBValue> &value) {
    if (value.isNull() || value->type() != DBValue::DBINT) {
        return 0;
    }
    return static_cast<const DBIntValue &>(*value).value();
}

#endif // BOOKSDBROWID_H
