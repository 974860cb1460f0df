/*
 * Builds SQLite commands that already carry their list of named, typed parameters. Each factory
 * that takes parameters gets a bare command from createSQLiteCommand0 and hands its name and type
 * pairs to a recursive helper, which appends them to the command's list one by one. The code here
 * only makes the command and fills that list; it runs no SQL.
 */
#include "SQLiteFactory.h"

#include "SQLiteCommand.h"
#include "SQLiteConnection.h"

namespace {

// Ends the recursion of the template below once no pair is left. It has to stand before the
// template, whose last call could not find it otherwise.
void sqliteFactoryAdd(DBCommand &) {}

// Takes one pair off the front per call, so the list keeps argument order: ("a", 1, "b", 2)
// appends a, goes on with ("b", 2), then with nothing. An odd count of arguments matches neither
// overload and does not compile.
template <class... Rest>
void sqliteFactoryAdd(DBCommand &command, const std::string &name, int type, Rest &&...rest) {
    command.parameters().emplace_back(name, type);
    sqliteFactoryAdd(command, rest...);
}

} // namespace

// The cast is not checked at run time: a connection of any other class is undefined behaviour.
KXSharedPtr<DBCommand> createSQLiteCommand0(const std::string &text, DBConnection &connection) {
    return KXSharedPtr<DBCommand>(
        new SQLiteCommand(text, static_cast<SQLiteConnection &>(connection)));
}

KXSharedPtr<DBCommand> createSQLiteCommand1(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    sqliteFactoryAdd(*command, name1, type1);
    return command;
}

KXSharedPtr<DBCommand> createSQLiteCommand2(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    sqliteFactoryAdd(*command, name1, type1, name2, type2);
    return command;
}

KXSharedPtr<DBCommand> createSQLiteCommand3(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2,
                                            const std::string &name3, int type3) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    sqliteFactoryAdd(*command, name1, type1, name2, type2, name3, type3);
    return command;
}

KXSharedPtr<DBCommand> createSQLiteCommand4(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2,
                                            const std::string &name3, int type3,
                                            const std::string &name4, int type4) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    sqliteFactoryAdd(*command, name1, type1, name2, type2, name3, type3, name4, type4);
    return command;
}

KXSharedPtr<DBCommand> createSQLiteCommand5(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2,
                                            const std::string &name3, int type3,
                                            const std::string &name4, int type4,
                                            const std::string &name5, int type5) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    sqliteFactoryAdd(*command, name1, type1, name2, type2, name3, type3, name4, type4, name5,
                     type5);
    return command;
}

// Names are all strings and types all ints, so two whole pairs given in the wrong order still
// compile and only change the order of the list.
KXSharedPtr<DBCommand>
createSQLiteCommand11(const std::string &text, DBConnection &connection, const std::string &name1,
                      int type1, const std::string &name2, int type2, const std::string &name3,
                      int type3, const std::string &name4, int type4, const std::string &name5,
                      int type5, const std::string &name6, int type6, const std::string &name7,
                      int type7, const std::string &name8, int type8, const std::string &name9,
                      int type9, const std::string &name10, int type10, const std::string &name11,
                      int type11) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    // Eleven pairs unfold into eleven calls of the template and one of the empty overload.
    sqliteFactoryAdd(*command, name1, type1, name2, type2, name3, type3, name4, type4, name5, type5,
                     name6, type6, name7, type7, name8, type8, name9, type9, name10, type10, name11,
                     type11);
    return command;
}
