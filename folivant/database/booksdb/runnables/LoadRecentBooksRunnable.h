#ifndef LOADRECENTBOOKSRUNNABLE_H
#define LOADRECENTBOOKSRUNNABLE_H

#include <vector>

#include "DBCommand.h"
#include "DBRunnable.h"

class DBConnection;

// Reads the recent-books list as Files ids, in list order.
class LoadRecentBooksRunnable : public DBRunnable {
public:
    explicit LoadRecentBooksRunnable(DBConnection &connection);
    bool perform() override;
    void takeFileIds(std::vector<int> &out);

private:
    std::vector<int> myFileIds;
    KXSharedPtr<DBCommand> myLoadRecentBooksCommand;
};

#endif // LOADRECENTBOOKSRUNNABLE_H
