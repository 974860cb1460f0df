#ifndef CLEARBOOKSDBRUNNABLE_H
#define CLEARBOOKSDBRUNNABLE_H

#include "DBRunnable.h"

class DBConnection;

// Drops the schema and creates it again: an empty library.
class ClearBooksDBRunnable : public DBRunnable {
public:
    explicit ClearBooksDBRunnable(DBConnection &connection) : myConnection(connection) {}
    bool perform() override;

private:
    DBConnection &myConnection;
};

#endif // CLEARBOOKSDBRUNNABLE_H
