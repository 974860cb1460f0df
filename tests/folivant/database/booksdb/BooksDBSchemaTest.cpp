/*
 * Checks what opening the book database leaves on disk: the exact schema of a new one, the
 * triggers that guard the file tree, the upgrade of older files, and the refusal of a damaged one.
 * Each test makes its BooksDBTestScope first, and a test that needs an existing books.db writes it
 * before the first call of BooksDB::instance(), because the opening is what upgrades or rejects
 * the file. Results are read both through the BooksDB methods and through plain SQL run by the
 * scope, so a reader that mirrors a writer's mistake still shows up.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BooksDB.h"
#include "BooksDBTestScope.h"

namespace {

// A file that cannot be read gives an empty string, not an error, so a missing schema file shows
// up as a mismatch in the comparison.
std::string booksDBSchemaTestRead(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The device's own record objects and other readers open books.db by
// these names and columns: the schema is kept as sqlite3 prints it.
TEST(BooksDBSchemaTest, SchemaIsWhatTheReadersExpect) {
    BooksDBTestScope scope;
    ASSERT_TRUE(BooksDB::instance().isOpen());
    std::string schema;
    for (const char *database : {"main", "State", "Net"}) {
        // Rowid order is the order of creation, so the order in which tables, indexes and triggers
        // are made is part of the expectation. The indexes SQLite adds by itself for UNIQUE and
        // PRIMARY KEY have a NULL sql and are left out.
        for (const auto &row : scope.query(std::string("SELECT sql FROM ") + database +
                                           ".sqlite_master WHERE sql IS NOT NULL ORDER BY rowid")) {
            schema += row[0] + ";\n";
        }
    }
    EXPECT_EQ(booksDBSchemaTestRead(std::string(QUILLO_TEST_DATA) + "/database/books-schema.sql"),
              schema);
    EXPECT_EQ("1", scope.scalar("PRAGMA user_version"));
    EXPECT_EQ("ok", scope.integrity());
}

// A UNIQUE (name, parent_id) constraint treats NULL parents as distinct and so would accept two
// roots named '/d'; the refusals here have to cover that too.
TEST(BooksDBSchemaTest, TriggersGuardTheFilesTree) {
    BooksDBTestScope scope;
    ASSERT_TRUE(BooksDB::instance().isOpen());
    ASSERT_TRUE(scope.run("INSERT INTO Files (file_id, name, fontname) VALUES (1, '/d', '');"
                          "INSERT INTO Files (file_id, name, parent_id, size, fontname) "
                          "VALUES (2, 'a.zip', 1, 10, '');"));
    struct Case {
        const char *sql;
        bool accepted;
    };
    // The cases run in order on one database and accepted rows stay: the '/e' added by the second
    // makes the rename in the fourth fail. Renaming '/d' to '/d' passes, so a row does not clash
    // with itself. A size is accepted for row 2, whose parent is a root, but refused on a root and
    // on an entry below a.zip.
    const Case cases[] = {
        {"INSERT INTO Files (name, fontname) VALUES ('/d', '')", false},
        {"INSERT INTO Files (name, fontname) VALUES ('/e', '')", true},
        {"UPDATE Files SET name = '/d' WHERE file_id = 1", true},
        {"UPDATE Files SET name = '/e' WHERE file_id = 1", false},
        {"INSERT INTO Files (name, fontname, size) VALUES ('/f', '', 1)", false},
        {"INSERT INTO Files (name, parent_id, fontname, size) VALUES ('x', 2, '', 1)", false},
        {"INSERT INTO Files (name, parent_id, fontname) VALUES ('x', 2, '')", true},
        {"INSERT INTO Files (name, parent_id, fontname) VALUES ('a.zip', 1, '')", false},
        {"INSERT INTO Files (name, parent_id) VALUES ('b', 1)", false},
        {"INSERT INTO Tags (name) VALUES ('t'); INSERT INTO Tags (name) VALUES ('t')", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.accepted, scope.run(c.sql)) << c.sql;
    }
}

TEST(BooksDBSchemaTest, OlderDatabaseGetsTheDeviceColumns) {
    BooksDBTestScope scope;
    // An empty file is a valid empty database to SQLite, so the old table can be created in it
    // before BooksDB opens it.
    KXLibraryTestFolders::write(scope.userDirectory() + "/books.db", "");
    ASSERT_TRUE(scope.run("CREATE TABLE Files (file_id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                          "parent_id INTEGER, size INTEGER, CONSTRAINT Files_Unique UNIQUE "
                          "(name, parent_id)); INSERT INTO Files VALUES (1, '/d', NULL, NULL);"
                          "INSERT INTO Files VALUES (2, 'a.txt', 1, 5);"));
    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(5, db.readFileSize("/d/a.txt"));
    // The old table has no column for the page or the font, so these writes work only if the
    // opening added them.
    EXPECT_TRUE(db.writePageNumber("/d/a.txt", 12));
    EXPECT_EQ(12, db.readPageNumber("/d/a.txt"));
    EXPECT_TRUE(db.writeFontName("/d/a.txt", "serif"));
    EXPECT_EQ("serif", db.readFontName("/d/a.txt"));
    EXPECT_EQ("1", scope.scalar("PRAGMA user_version"));
    // The second opening meets a file that is already upgraded: it must not trip over the columns
    // it finds, and the 12 must come from disk.
    BooksDB::deleteInstance();
    EXPECT_TRUE(BooksDB::instance().isOpen());
    EXPECT_EQ(12, BooksDB::instance().readPageNumber("/d/a.txt"));
}

// A books.db of an older program has no index of Files by parent: opened,
// it gains one, the walk's lookups of an archive's entries and of a file
// under its parent go through it, and the rows stay as they were. A file
// whose rows hold a name twice under one parent (0 beside NULL) still opens.
TEST(BooksDBSchemaTest, OlderDatabaseGetsTheParentIndex) {
    struct Case {
        const char *rows;
        const char *index;
    };
    // In the second case '/d' stands under NULL and under 0, which coalesce(parent_id, 0) turns
    // into the same key, so a unique index cannot be built and a plain one is expected.
    const Case cases[] = {
        {"INSERT INTO Files (file_id, name, fontname) VALUES (1, '/d', '');"
         "INSERT INTO Files (file_id, name, parent_id, size, fontname) "
         "VALUES (2, 'a.zip', 1, 30, ''), (3, 'b.txt', 1, 7, '');"
         "INSERT INTO Files (file_id, name, parent_id, fontname) VALUES (4, 'b.txt', 2, '');",
         "CREATE UNIQUE INDEX"},
        {"INSERT INTO Files (file_id, name, fontname) VALUES (1, '/d', '');"
         "INSERT INTO Files (file_id, name, parent_id, size, fontname) "
         "VALUES (2, '/d', 0, NULL, ''), (3, 'b.txt', 1, 7, '');",
         "CREATE INDEX"},
    };
    const std::string rows = "SELECT * FROM Files ORDER BY file_id";
    const std::string index =
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'Files_Parent'";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        BooksDBTestScope scope;
        KXLibraryTestFolders::write(scope.userDirectory() + "/books.db", "");
        ASSERT_TRUE(scope.run(
            std::string("CREATE TABLE Files ( file_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT "
                        "NOT NULL, parent_id INTEGER REFERENCES Files (file_id), size INTEGER, "
                        "page INTEGER, perpagesize INTEGER, zoomindex INTEGER, fontname TEXT NOT "
                        "NULL, leftmargin INTEGER, autohype INTEGER, bold INTEGER, italic INTEGER, "
                        "CONSTRAINT Files_Unique UNIQUE (name, parent_id) );") +
            c.rows));
        const std::vector<std::vector<std::string>> before = scope.query(rows);
        ASSERT_EQ("", scope.scalar(index));

        testing::internal::CaptureStderr();
        BooksDB &db = BooksDB::instance();
        // The result is kept so that the capture ends before ASSERT_TRUE can leave the test.
        const bool open = db.isOpen();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(open);
        EXPECT_EQ(7, db.readFileSize("/d/b.txt"));
        // rfind with position 0 matches only at the start, so "CREATE INDEX" does not pass for a
        // unique index.
        EXPECT_EQ(0u, scope.scalar(index).rfind(c.index, 0)) << scope.scalar(index);
        // SQLite uses an index on an expression only when the query holds the same expression, so
        // the coalesce must match the indexed one.
        for (const char *lookup :
             {"SELECT file_id, name FROM Files WHERE coalesce(parent_id, 0) = @file_id; ",
              "SELECT file_id FROM Files WHERE name = @name AND coalesce(parent_id, 0) = "
              "@parent_id;"}) {
            const std::string plan =
                scope.query(std::string("EXPLAIN QUERY PLAN ") + lookup).at(0).back();
            // With the plain index the lookup by name and parent is not checked, as the planner
            // may prefer the index of the UNIQUE constraint there.
            if (std::string(c.index) == "CREATE UNIQUE INDEX" ||
                std::string(lookup).find("name =") == std::string::npos) {
                EXPECT_NE(std::string::npos, plan.find("INDEX Files_Parent")) << lookup << plan;
            }
        }
        EXPECT_EQ(before, scope.query(rows));
        EXPECT_EQ("ok", scope.integrity());
    }
}

TEST(BooksDBSchemaTest, ClearEmptiesTheLibraryButKeepsPages) {
    BooksDBTestScope scope;
    BooksDB &db = BooksDB::instance();
    ASSERT_TRUE(db.writePageNumber("/d/a.txt", 3));
    ASSERT_TRUE(scope.run("INSERT INTO PageRef VALUES (1, 2, 3, 4)"));
    EXPECT_TRUE(db.clearDB());
    EXPECT_EQ("0", scope.scalar("SELECT count(*) FROM Files"));
    EXPECT_EQ("1", scope.scalar("SELECT count(*) FROM PageRef"));
    // Without this trigger clearDB fails, and the page read afterwards shows that a failed clear
    // removes nothing.
    ASSERT_TRUE(scope.run("DROP TRIGGER Files_Delete"));
    ASSERT_TRUE(db.writePageNumber("/d/a.txt", 3));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(db.clearDB());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(3, db.readPageNumber("/d/a.txt"));
}

TEST(BooksDBSchemaTest, DamagedFileStaysClosedAndUntouched) {
    BooksDBTestScope scope;
    // These bytes lack the header every SQLite file starts with, so the file must be refused, not
    // overwritten with a new database.
    const std::string garbage(4096, '\x5a');
    KXLibraryTestFolders::write(scope.userDirectory() + "/books.db", garbage);
    testing::internal::CaptureStderr();
    BooksDB &db = BooksDB::instance();
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.readBook("/lib/a.txt").isNull());
    EXPECT_FALSE(db.writeBold("/lib/a.txt", 1));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(garbage, booksDBSchemaTestRead(scope.userDirectory() + "/books.db"));
}
