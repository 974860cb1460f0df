// The program's maker of a database file with the books schema (the device
// records' category databases), apart from main.cpp: the books database's
// and the device records' headers each name their own DBValue.

#include <QString>

#include "BooksDB.h"

bool quilloCreateBooksSchema(const QString &path) {
    BooksDB database(path.toStdString());
    return database.open();
}
