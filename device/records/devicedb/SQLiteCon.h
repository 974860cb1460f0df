#ifndef SQLITECON_H
#define SQLITECON_H

#include <list>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// One connection to one database file.
class SQLiteCon {
public:
    explicit SQLiteCon(const std::string &path);
    ~SQLiteCon();
    SQLiteCon(const SQLiteCon &) = delete;
    SQLiteCon &operator=(const SQLiteCon &) = delete;

    // Opens the file (created when missing unless create is false); true
    // when the connection is open afterwards.
    bool open(bool create = true);
    bool close();
    void dumpError() const;
    void finalizeStatements();

    const std::string &path() const { return myFilePath; }
    sqlite3 *handle() const { return myDatabase; }
    // The result of the last failed open (0 when none).
    int openResult() const { return myOpenResult; }

private:
    std::string myFilePath;
    sqlite3 *myDatabase = nullptr;
    std::list<sqlite3_stmt *> myStatements;
    int myOpenResult = 0;
};

#endif // SQLITECON_H
