#ifndef DATABASE_H
#define DATABASE_H

#include <string>

#include "DBConnection.h"
#include "KXSharedPtr.h"

class DBRunnable;

// A database file and the units of work run on it inside transactions.
class DataBase {
public:
    explicit DataBase(KXSharedPtr<DBConnection> connection);
    DataBase(const DataBase &) = delete;
    DataBase &operator=(const DataBase &) = delete;
    virtual ~DataBase();

    virtual bool runInTransaction(DBRunnable &runnable) = 0;

    DBConnection &connection() const { return *myConnection; }

    // The engine's user folder, where the books database lies.
    static std::string databaseDirName();

private:
    KXSharedPtr<DBConnection> myConnection;
};

#endif // DATABASE_H
