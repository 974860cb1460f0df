#ifndef SQLITECOMMAND_H
#define SQLITECOMMAND_H

#include <string>
#include <utility>
#include <vector>

#include "DBCommand.h"

struct sqlite3_stmt;
class SQLiteConnection;
class SQLiteDataReader;

// A command over SQLite: its text is prepared once, statement by statement,
// on the first run and reused; each run resets the statements and binds
// the parameters' current values.
class SQLiteCommand : public DBCommand {
public:
    SQLiteCommand(const std::string &text, SQLiteConnection &connection);
    ~SQLiteCommand() override;

    bool execute() override;
    KXSharedPtr<DBValue> executeScalar() override;
    KXSharedPtr<DBDataReader> executeReader() override;

    // Leading and trailing white space removed, every run of blanks, tabs
    // and line feeds made one blank.
    static std::string foldCommandText(const std::string &text);

    // The two error reports of the layer, on standard error.
    void dumpError(const std::string &message) const;
    void dumpImplementationError() const;

private:
    struct Placeholder {
        int ordinal;
        std::string name;
    };
    // Where a named parameter binds: each statement that names it, with its
    // index there.
    struct Binding {
        std::string name;
        std::vector<std::pair<sqlite3_stmt *, int>> places;
    };

    bool prepareStatements();
    void collectPlaceholders();
    bool bindParameters();
    bool bindParameterByName(const std::string &name, const KXSharedPtr<DBValue> &value);
    // The places of the named parameter at position i of the list, found
    // once for the statements prepared.
    const Binding &bindingOf(std::size_t i, const std::string &name);
    bool bindParameterByIndex(int ordinal, const KXSharedPtr<DBValue> &value);
    bool bindValue(sqlite3_stmt *statement, int index, const KXSharedPtr<DBValue> &value);
    bool resetStatements();
    void finalizeStatements();
    // False (with the statements forgotten) when the connection is closed
    // or was closed since they were prepared.
    bool connectionUsable();
    void trace(const char *what) const;

    SQLiteConnection &mySQLite;
    std::vector<sqlite3_stmt *> myStatements;
    std::vector<Placeholder> myPlaceholders;
    std::vector<Binding> myBindings;
    std::vector<sqlite3_stmt *> myBoundStatements;
    bool myPlaceholdersCollected = false;
    bool myLocked = false;
    unsigned myGeneration = 0;

    friend class SQLiteDataReader;
};

#endif // SQLITECOMMAND_H
