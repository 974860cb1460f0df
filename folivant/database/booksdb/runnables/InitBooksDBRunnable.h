#ifndef INITBOOKSDBRUNNABLE_H
#define INITBOOKSDBRUNNABLE_H

#include "DBRunnable.h"

class DBConnection;

// Creates the schema where it is missing. A books.db of an older version
// (PRAGMA user_version below the current one) first gets the Files columns
// that the device's reading settings need, so that their reads and writes
// work instead of failing on every book.
class InitBooksDBRunnable : public DBRunnable {
public:
    explicit InitBooksDBRunnable(DBConnection &connection) : myConnection(connection) {}
    bool perform() override;

private:
    bool migrate();

    DBConnection &myConnection;
};

#endif // INITBOOKSDBRUNNABLE_H
