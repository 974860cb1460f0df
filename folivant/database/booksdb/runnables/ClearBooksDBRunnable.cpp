#include "ClearBooksDBRunnable.h"

#include "BooksDBQuery.h"
#include "SQLiteFactory.h"

bool ClearBooksDBRunnable::perform() {
    for (const std::string *text : {&BooksDBQuery::ClearDatabase, &BooksDBQuery::InitTables,
                                    &BooksDBQuery::InitIndexes, &BooksDBQuery::InitTriggers}) {
        if (!createSQLiteCommand0(*text, myConnection)->execute()) {
            return false;
        }
    }
    return true;
}
