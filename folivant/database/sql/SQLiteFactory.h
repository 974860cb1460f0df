/*
 * Declares the functions that make SQLite commands and return them as plain DBCommand pointers, so
 * callers need neither the SQLite command class nor its connection class. The number in a
 * function's name is the count of name and type pairs it takes.
 */
#ifndef SQLITEFACTORY_H
#define SQLITEFACTORY_H

#include <string>

#include "DBCommand.h"

// A forward declaration is enough, as connections are only passed by reference here.
class DBConnection;

// The command factories: a command for the text on the connection (an
// SQLite connection), then one parameter per name and type code, in
// argument order. Nothing is prepared before the first run.
KXSharedPtr<DBCommand> createSQLiteCommand0(const std::string &text, DBConnection &connection);
KXSharedPtr<DBCommand> createSQLiteCommand1(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1);
// Each name is followed directly by its own type; the compiler catches a swapped name and type,
// but not two swapped pairs.
KXSharedPtr<DBCommand> createSQLiteCommand2(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2);
KXSharedPtr<DBCommand> createSQLiteCommand3(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2,
                                            const std::string &name3, int type3);
KXSharedPtr<DBCommand> createSQLiteCommand4(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2,
                                            const std::string &name3, int type3,
                                            const std::string &name4, int type4);
KXSharedPtr<DBCommand> createSQLiteCommand5(const std::string &text, DBConnection &connection,
                                            const std::string &name1, int type1,
                                            const std::string &name2, int type2,
                                            const std::string &name3, int type3,
                                            const std::string &name4, int type4,
                                            const std::string &name5, int type5);
// The counts go from 0 to 5 and then to 11. For another count, a caller can start from
// createSQLiteCommand0 and append to the command's parameters() itself, which is what these
// functions do.
KXSharedPtr<DBCommand>
createSQLiteCommand11(const std::string &text, DBConnection &connection, const std::string &name1,
                      int type1, const std::string &name2, int type2, const std::string &name3,
                      int type3, const std::string &name4, int type4, const std::string &name5,
                      int type5, const std::string &name6, int type6, const std::string &name7,
                      int type7, const std::string &name8, int type8, const std::string &name9,
                      int type9, const std::string &name10, int type10, const std::string &name11,
                      int type11);

#endif // SQLITEFACTORY_H
