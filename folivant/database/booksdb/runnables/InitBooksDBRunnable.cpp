/*
 * Brings books.db to the current schema in a fixed order: missing Files columns, then tables,
 * index and triggers. Each step needs the one before it, and a failure stops the run. The version
 * number guards only the column step; the creation texts run on every call.
 */
#include "InitBooksDBRunnable.h"

#include <set>
#include <string>

#include "BooksDBQuery.h"
#include "BooksDBRowId.h"
#include "SQLiteFactory.h"

namespace {

// The name is compared with the columns the table has; the addition is the statement run when it
// is not among them.
struct InitBooksDBColumn {
    const char *name;
    const char *addition;
};

// The columns an older Files table may lack, as ALTER TABLE adds them.
const InitBooksDBColumn INIT_BOOKS_DB_DEVICE_COLUMNS[] = {
    {"size", "ALTER TABLE Files ADD COLUMN size INTEGER"},
    {"page", "ALTER TABLE Files ADD COLUMN page INTEGER"},
    {"perpagesize", "ALTER TABLE Files ADD COLUMN perpagesize INTEGER"},
    {"zoomindex", "ALTER TABLE Files ADD COLUMN zoomindex INTEGER"},
    {"fontname", "ALTER TABLE Files ADD COLUMN fontname TEXT NOT NULL DEFAULT ''"},
    {"leftmargin", "ALTER TABLE Files ADD COLUMN leftmargin INTEGER"},
    {"autohype", "ALTER TABLE Files ADD COLUMN autohype INTEGER"},
    {"bold", "ALTER TABLE Files ADD COLUMN bold INTEGER"},
    {"italic", "ALTER TABLE Files ADD COLUMN italic INTEGER"},
};

} // namespace

bool InitBooksDBRunnable::migrate() {
    KXSharedPtr<DBCommand> version = createSQLiteCommand0("PRAGMA main.user_version", myConnection);
    // A new database has user_version 0, and an unreadable version also counts as 0, so both go
    // through the steps below.
    if (booksDBRowId(version->executeScalar()) >= BooksDBQuery::SchemaVersion) {
        return true;
    }
    std::set<std::string> columns;
    {
        KXSharedPtr<DBCommand> info =
            createSQLiteCommand0("PRAGMA main.table_info(Files)", myConnection);
        KXSharedPtr<DBDataReader> reader = info->executeReader();
        if (reader.isNull()) {
            return false;
        }
        while (reader->next()) {
            // Column 1 of a table_info row is the column's name.
            columns.insert(reader->textValue(1, ""));
        }
    }
    // No columns means there is no Files table yet. ALTER TABLE would fail on it, and InitTables
    // creates it afterwards.
    if (!columns.empty()) {
        for (const InitBooksDBColumn &column : INIT_BOOKS_DB_DEVICE_COLUMNS) {
            if (columns.count(column.name) == 0 &&
                !createSQLiteCommand0(column.addition, myConnection)->execute()) {
                return false;
            }
        }
    }
    return createSQLiteCommand0("PRAGMA main.user_version = " +
                                    std::to_string(BooksDBQuery::SchemaVersion),
                                myConnection)
        ->execute();
}

bool InitBooksDBRunnable::perform() {
    if (!migrate()) {
        return false;
    }
    if (!createSQLiteCommand0(BooksDBQuery::InitTables, myConnection)->execute()) {
        return false;
    }
    // Rows with the same parent and name make the unique index fail; the loose one then still
    // serves look-ups.
    if (!createSQLiteCommand0(BooksDBQuery::InitIndexes, myConnection)->execute() &&
        !createSQLiteCommand0(BooksDBQuery::InitLooseIndexes, myConnection)->execute()) {
        return false;
    }
    return createSQLiteCommand0(BooksDBQuery::InitTriggers, myConnection)->execute();
}
