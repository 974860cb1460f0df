#ifndef DBCOMMAND_H
#define DBCOMMAND_H

#include <string>
#include <vector>

#include "DBCommandParameter.h"
#include "DBDataReader.h"
#include "KXSharedPtr.h"

class DBConnection;

// One SQL text, of one or more statements, with its named parameters. The
// command reads the parameters' values at each run; nothing of a value is
// ever pasted into the text.
class DBCommand {
public:
    DBCommand(const std::string &text, DBConnection &connection);
    DBCommand(const DBCommand &) = delete;
    DBCommand &operator=(const DBCommand &) = delete;
    virtual ~DBCommand();

    virtual bool execute() = 0;
    virtual KXSharedPtr<DBValue> executeScalar() = 0;
    virtual KXSharedPtr<DBDataReader> executeReader() = 0;

    std::vector<DBCommandParameter> &parameters() { return myParameters; }
    const std::vector<DBCommandParameter> &parameters() const { return myParameters; }
    // The first parameter of that exact name. A name the command was not
    // made with gives a detached parameter that no statement reads.
    DBCommandParameter &parameter(const std::string &name);
    const DBCommandParameter &parameter(const std::string &name) const;

    const std::string &commandText() const { return myText; }
    DBConnection &connection() const { return myConnection; }

private:
    std::vector<DBCommandParameter> myParameters;
    std::string myText;
    DBConnection &myConnection;
    DBCommandParameter myDetached;
};

#endif // DBCOMMAND_H
