// The program's maker of a database file with the books schema (the device
// records' category databases), apart from main.cpp: the books database's
// and the device records' headers each name their own DBValue.

#include <QString>

#include "BooksDB.h"
#include "DevicePaths.h"

// The schema spans the state and network databases the books database
// attaches: those of the device's books folder, also before any book was
// opened (the engine's user folder is set when its application is made,
// and a package may be opened first: its folder was then empty, and they
// were made at the file system's root).
bool quilloCreateBooksSchema(const QString &path) {
    BooksDB database(path.toStdString(), DevicePaths::booksDatabaseFolder());
    return database.open();
}
