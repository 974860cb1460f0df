/*
 * Looks up a command's parameters by name with a linear search, falling back to one spare
 * parameter per command.
 */
#include "DBCommand.h"

DBCommand::DBCommand(const std::string &text, DBConnection &connection)
    : myText(text), myConnection(connection), myDetached("", DBValue::DBNULL) {}

DBCommand::~DBCommand() = default;

DBCommandParameter &DBCommand::parameter(const std::string &name) {
    for (DBCommandParameter &parameter : myParameters) {
        if (parameter.name() == name) {
            return parameter;
        }
    }
    // The spare is overwritten at each miss, so an earlier reference to it then shows the newer
    // name.
    myDetached = DBCommandParameter(name, DBValue::DBNULL);
    return myDetached;
}

const DBCommandParameter &DBCommand::parameter(const std::string &name) const {
    return const_cast<DBCommand *>(this)->parameter(name);
}
