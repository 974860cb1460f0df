// The program's maker of a database file with the books schema (the device
// records' category databases), apart from main.cpp: the books database's
// and the device records' headers each name their own DBValue.

#include <QString>

#include "BooksDB.h"

// A category database keeps books, authors and series, nothing of a book's
// reading state: its schema's state and network tables go with the
// connection. The engine's own state.db and network.db are left alone (the
// engine's user folder is not set before its application is made, and a
// package may be opened first; their files are also the reading window's,
// whose commits would wait behind this connection's).
bool quilloCreateBooksSchema(const QString &path) {
    BooksDB database(path.toStdString(), BooksDB::Attached::Memory);
    return database.open();
}
