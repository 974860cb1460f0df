#include "ClearBooksDBRunnable.h"

#include "BooksDBQuery.h"
#include "DBConnection.h"
#include "SQLiteFactory.h"

bool ClearBooksDBRunnable::perform() {
    // Dropped tables tell no row hook: the ids read before are gone too.
    myConnection.rowsChanged();
    for (const std::string *text : {&BooksDBQuery::ClearDatabase, &BooksDBQuery::InitTables,
                                    &BooksDBQuery::InitIndexes, &BooksDBQuery::InitTriggers}) {
        if (!createSQLiteCommand0(*text, myConnection)->execute()) {
            return false;
        }
    }
    return true;
}
