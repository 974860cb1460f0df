#ifndef BOOKSDBTESTSCOPE_H
#define BOOKSDBTESTSCOPE_H

#include <sqlite3.h>

#include <string>
#include <vector>

#include "BooksDB.h"
#include "DeviceRoot.h"
#include "FormatPluginRegistry.h"
#include "IConvEncodingConverterProvider.h"
#include "KXConfig.h"
#include "KXEncodingCollection.h"
#include "KXFSManager.h"
#include "KXLibrary.h"
#include "KXLibraryTestFolders.h"
#include "KXOption.h"
#include "KXUnixFSManager.h"
#include "LanguageList.h"
#include "LibraryHooks.h"
#include "SqliteTestRows.h"
#include "XMLConfigManager.h"

// A fresh user folder for one test, with the engine services that file
// names, book records and the options need; the books database facade is
// released before and after the test.
class BooksDBTestScope {
public:
    BooksDBTestScope();
    ~BooksDBTestScope();

    const std::string &root() const { return myFolders.root(); }
    std::string databasePath() const;

    // A second, plain connection to books.db (with state.db and network.db
    // attached), for looking at rows behind the facade's back.
    std::vector<std::vector<std::string>> query(const std::string &sql) const;
    std::string scalar(const std::string &sql) const;
    bool run(const std::string &sql) const;
    // The whole database as "sqlite3 .dump" prints it, in a fixed order.
    std::string dump() const;
    // "ok" when every attached file passes PRAGMA integrity_check.
    std::string integrity() const;

    static void writeFile(const std::string &path, const std::string &bytes);

    // The folder of books.db, state.db and network.db.
    const std::string &userDirectory() const { return myUserDirectory; }

private:
    KXLibraryTestFolders myFolders;
    std::string myUserDirectory;
};

namespace booksdbtest {

// The tests run without the toolkit: file names stay as they are.
class BooksDBTestFSManager : public KXUnixFSManager {
public:
    std::string convertFilenameToUtf8(const std::string &name) const override { return name; }
};

inline void booksDBTestStartEngine() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    KXLibrary::initFramework();
    XMLConfigManager::createInstance();
    if (!KXFSManager::hasInstance()) {
        KXFSManager::installInstance(new BooksDBTestFSManager());
    }
    static KXSharedPtr<KXConfig> store = KXOption::createConfigInstance();
    KXEncodingCollection::Instance().registerProvider(
        KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
    FormatPluginRegistry::installInBookModel();
}

inline sqlite3 *booksDBTestOpen(const std::string &folder) {
    sqlite3 *db = nullptr;
    sqlite3_open((folder + "/books.db").c_str(), &db);
    // The facade's own thread begins the logs as it opens: a write of it
    // holds the files for a moment.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, ("ATTACH '" + folder + "/state.db' AS State").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, ("ATTACH '" + folder + "/network.db' AS Net").c_str(), nullptr, nullptr,
                 nullptr);
    return db;
}

} // namespace booksdbtest

inline BooksDBTestScope::BooksDBTestScope() : myFolders("booksdb") {
    booksdbtest::booksDBTestStartEngine();
    // The engine's own data (language patterns, Unicode table) stays where
    // the build staged it; only the user folder is the test's.
    KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    LanguageList::clearCodes();
    myUserDirectory = KXLibrary::UserDirectory;
    LibraryHooks::install();
    BooksDB::deleteInstance();
}

inline BooksDBTestScope::~BooksDBTestScope() {
    BooksDB::deleteInstance();
}

inline std::string BooksDBTestScope::databasePath() const {
    return myUserDirectory + "/books.db";
}

inline std::vector<std::vector<std::string>> BooksDBTestScope::query(const std::string &sql) const {
    sqlite3 *db = booksdbtest::booksDBTestOpen(myUserDirectory);
    std::vector<std::vector<std::string>> rows = sqliteTestRows(db, sql);
    sqlite3_close(db);
    return rows;
}

inline std::string BooksDBTestScope::scalar(const std::string &sql) const {
    const std::vector<std::vector<std::string>> rows = query(sql);
    return rows.empty() || rows[0].empty() ? "" : rows[0][0];
}

inline bool BooksDBTestScope::run(const std::string &sql) const {
    sqlite3 *db = booksdbtest::booksDBTestOpen(myUserDirectory);
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

inline std::string BooksDBTestScope::dump() const {
    std::string text;
    for (const char *schema : {"main", "State", "Net"}) {
        const std::string prefix = schema;
        for (const auto &table :
             query("SELECT name, sql FROM " + prefix + ".sqlite_master ORDER BY name")) {
            text += table[1] + ";\n";
            if (table[1].rfind("CREATE TABLE", 0) != 0) {
                continue;
            }
            for (const auto &row : query("SELECT * FROM " + prefix + "." + table[0])) {
                text += "INSERT INTO " + table[0] + " VALUES(";
                for (const std::string &value : row) {
                    text += value + ",";
                }
                text += ");\n";
            }
        }
    }
    return text;
}

inline std::string BooksDBTestScope::integrity() const {
    std::string result;
    for (const char *schema : {"main", "State", "Net"}) {
        const std::string one = scalar(std::string("PRAGMA ") + schema + ".integrity_check");
        if (one != "ok") {
            result += std::string(schema) + ": " + one + "; ";
        }
    }
    return result.empty() ? "ok" : result;
}

inline void BooksDBTestScope::writeFile(const std::string &path, const std::string &bytes) {
    KXLibraryTestFolders::write(path, bytes);
}

#endif // BOOKSDBTESTSCOPE_H
