#ifndef DBCOMMANDPARAMETER_H
#define DBCOMMANDPARAMETER_H

#include <string>

#include "DBValue.h"

// One named value of a command. The name is written as in the SQL text,
// with its "@"; an empty name is bound by position. Copies share the value
// object, so writing through one holder changes what every holder sees.
class DBCommandParameter {
public:
    DBCommandParameter(const std::string &name, int type);
    DBCommandParameter(const std::string &name, KXSharedPtr<DBValue> value);

    const std::string &name() const { return myName; }
    KXSharedPtr<DBValue> value() const { return myValue; }
    void setValue(KXSharedPtr<DBValue> value);

    // The value seen as its kind; callers ask only for the kind the
    // parameter was made with (a mismatch gives a throw-away value).
    DBIntValue &intValue();
    DBTextValue &textValue();

private:
    std::string myName;
    KXSharedPtr<DBValue> myValue;
};

#endif // DBCOMMANDPARAMETER_H
