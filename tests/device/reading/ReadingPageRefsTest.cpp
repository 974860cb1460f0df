#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KXDevicePageCount.h"
#include "ReadingPageRefs.h"
#include "ReadingWindowTestSupport.h"

namespace {

class ReadingPageRefsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(myFolder.isValid());
        run("CREATE TABLE PageRef (book_id INTEGER NOT NULL, segment INTEGER, word INTEGER, "
            "_char INTEGER);"
            "INSERT INTO PageRef VALUES (1, 0, 0, 0), (1, 4, 0, 0), (2, 0, 0, 0), (2, 6, 1, 2);");
    }

    QString database() const { return myFolder.filePath(QStringLiteral("books.db")); }

    void run(const std::string &sql) const {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(database()).constData(), &db), SQLITE_OK);
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // The book's rows as "paragraph,word,char" texts in their order.
    std::vector<std::string> rows(int bookId) const {
        std::vector<PagePosition> starts;
        EXPECT_TRUE(ReadingPageRefs::read(bookId, starts, database()));
        std::vector<std::string> texts;
        for (const PagePosition &start : starts) {
            texts.push_back(std::to_string(start.paragraph) + "," + std::to_string(start.word) +
                            "," + std::to_string(start.character));
        }
        return texts;
    }

private:
    QTemporaryDir myFolder;
};

// The book's rows are replaced by the starts in their order (a negative
// field stored as 0); another book's rows stay; no starts leave none.
TEST_F(ReadingPageRefsTest, StoreReplacesTheBooksRows) {
    ReadingPageRefs::store(1, {{0, 0, 0}, {3, 1, 2}, {9, -1, 5}, {12, 0, 0}}, database());
    EXPECT_EQ(rows(1), (std::vector<std::string>{"0,0,0", "3,1,2", "9,0,5", "12,0,0"}));
    EXPECT_EQ(rows(2), (std::vector<std::string>{"0,0,0", "6,1,2"}));

    ReadingPageRefs::store(1, {}, database());
    EXPECT_TRUE(rows(1).empty());
    EXPECT_EQ(rows(2).size(), 2u);
}

// A row the database refuses leaves the book without rows (the old ones
// belong to another layout) and the other books as they were; a database
// that is not there is not made.
TEST_F(ReadingPageRefsTest, AFailedStoreLeavesTheBookNoRows) {
    run("CREATE TRIGGER RefuseSeven BEFORE INSERT ON PageRef WHEN NEW.segment = 7 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    ReadingPageRefs::store(1, {{0, 0, 0}, {5, 0, 0}, {7, 0, 0}}, database());
    EXPECT_TRUE(rows(1).empty());
    EXPECT_EQ(rows(2), (std::vector<std::string>{"0,0,0", "6,1,2"}));

    const QString missing = database() + QStringLiteral(".missing");
    ReadingPageRefs::store(1, {{0, 0, 0}}, missing);
    EXPECT_FALSE(QFile::exists(missing));
}

// The books database of the device before its first opening of a book
// since the program changed: two books with their page starts, a reading
// position, and the marker of the layout the starts were counted by as an
// older program left it. The installed reading of the starts is what
// every opening goes through.
class ReadingPageRefsLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // The reading application names the engine's folder in the scope's
        // root, where the program keeps the books database.
        ReadingBridge::engineApplication();
        myDatabase = KXQtApplicationWindow::booksDatabasePath().toStdString();
        ASSERT_EQ(myDatabase.rfind(DeviceRoot::root(), 0), 0u) << myDatabase;
        ASSERT_TRUE(BooksDB::instance().isOpen());
        BooksDB::deleteInstance();
    }

    void fill() const {
        exec("ATTACH '" + folder() +
             "/state.db' AS State;"
             "INSERT INTO Files (file_id, name, parent_id, fontname) VALUES "
             "(1, 'Books', NULL, 'msyh'), (2, 'a.txt', 1, 'msyh'), (3, 'b.txt', 1, 'msyh');"
             "INSERT INTO Books (book_id, encoding, language, title, file_id) VALUES "
             "(1, 'utf-8', 'en', 'A', 2), (2, 'utf-8', 'en', 'B', 3);"
             "INSERT INTO State.BookStateStack VALUES (1, 0, 4, 2, 1);"
             "INSERT INTO PageRef VALUES (1, 0, 0, 0), (1, 9, 0, 0), (2, 0, 0, 0), (2, 7, 3, 1);");
    }

    std::string folder() const { return std::filesystem::path(myDatabase).parent_path(); }
    std::string marker() const {
        return ReadingPageRefs::layoutMarker(QString::fromStdString(myDatabase)).toStdString();
    }

    void exec(const std::string &sql) const {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(myDatabase.c_str(), &db), SQLITE_OK);
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error != nullptr ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Every row but the page starts': books, files and the reading
    // position.
    std::string otherRows() const {
        std::string text;
        for (const char *sql :
             {"SELECT * FROM Files ORDER BY 1", "SELECT * FROM Books ORDER BY 1"}) {
            for (const auto &row : myScope.query(sql)) {
                for (const std::string &value : row) {
                    text += value + "|";
                }
                text += "\n";
            }
        }
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2((folder() + "/state.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            for (const auto &row : sqliteTestRows(db, "SELECT * FROM BookStateStack")) {
                for (const std::string &value : row) {
                    text += value + "|";
                }
            }
        }
        sqlite3_close(db);
        return text;
    }

    size_t pageRefRows() const { return myScope.query("SELECT * FROM PageRef").size(); }

    // The starts of the book as the opening reads them, "" when it reads
    // none.
    static std::string opened(int bookId) {
        std::vector<PagePosition> starts;
        const bool read = FolivantHooks::installed().readPageStarts(bookId, starts);
        std::string text = read ? "" : "unread";
        for (const PagePosition &start : starts) {
            text += std::to_string(start.paragraph) + "," + std::to_string(start.word) + "," +
                    std::to_string(start.character) + " ";
        }
        return text;
    }

    static std::string contents(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ReadingWindowTestScope myScope;
    std::string myDatabase;
};

// Starts counted under no marker, another layout's, or one no program
// wrote, all go at the first opening, the other rows stay, and the marker
// names the engine's layout; the starts stored by the count that follows
// are read again at the next opening. The engine's own layout keeps them.
// A link at the marker's name is replaced, never written through.
TEST_F(ReadingPageRefsLayoutTest, StartsOfAnotherLayoutAreDroppedOnce) {
    const std::string current = std::to_string(KXDevicePageCount::LayoutVersion) + "\n";
    const std::string older = std::to_string(KXDevicePageCount::LayoutVersion - 1) + "\n";
    struct Case {
        const char *what;
        const char *marker; // nullptr: none
        bool link;
        bool kept;
    };
    const Case cases[] = {
        {"no marker", nullptr, false, false},
        {"an older layout", older.c_str(), false, false},
        {"a newer layout", "99\n", false, false},
        {"no number", "two\n", false, false},
        {"a link to the current layout", current.c_str(), true, false},
        {"the current layout", current.c_str(), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fill();
        std::filesystem::remove(marker());
        const std::string elsewhere = folder() + "/elsewhere";
        if (c.marker != nullptr) {
            std::ofstream(c.link ? elsewhere : marker(), std::ios::binary) << c.marker;
            if (c.link) {
                std::filesystem::create_symlink(elsewhere, marker());
            }
        }
        const std::string before = otherRows();

        if (c.kept) {
            EXPECT_EQ(opened(1), "0,0,0 9,0,0 ");
            EXPECT_EQ(pageRefRows(), 4u);
        } else {
            EXPECT_EQ(opened(1), "");
            EXPECT_EQ(pageRefRows(), 0u);
        }
        EXPECT_EQ(otherRows(), before);
        EXPECT_FALSE(std::filesystem::is_symlink(marker()));
        EXPECT_EQ(contents(marker()), current);
        if (c.link) {
            EXPECT_EQ(contents(elsewhere), c.marker);
        }

        // The count of the opening stores the book's starts anew: they are
        // the current layout's and stay.
        ReadingPageRefs::store(1, {{0, 0, 0}, {3, 1, 0}},
                               KXQtApplicationWindow::booksDatabasePath());
        EXPECT_EQ(opened(1), "0,0,0 3,1,0 ");
        EXPECT_EQ(opened(2), c.kept ? "0,0,0 7,3,1 " : "");

        std::filesystem::remove(elsewhere);
        std::filesystem::remove(marker());
        exec("DELETE FROM PageRef; DELETE FROM Books; DELETE FROM Files;"
             "ATTACH '" +
             folder() + "/state.db' AS State; DELETE FROM State.BookStateStack;");
    }
}

// A device that has no books database yet only gets the marker: its first
// books are counted by the current layout already, and the database is not
// made for it. One that cannot drop the old starts reads none, so the book
// is counted afresh, and the marker waits for a start that can.
TEST_F(ReadingPageRefsLayoutTest, NoDatabaseOrAFailedDrop) {
    std::filesystem::remove(myDatabase);
    std::filesystem::remove(marker());
    EXPECT_EQ(opened(1), "unread");
    EXPECT_FALSE(std::filesystem::exists(myDatabase));
    EXPECT_EQ(contents(marker()), std::to_string(KXDevicePageCount::LayoutVersion) + "\n");

    std::filesystem::remove(marker());
    exec("CREATE TABLE PageRef (book_id INTEGER NOT NULL, segment INTEGER, word INTEGER, "
         "_char INTEGER); INSERT INTO PageRef VALUES (1, 0, 0, 0), (1, 9, 0, 0);"
         "CREATE TRIGGER KeepStarts BEFORE DELETE ON PageRef "
         "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    EXPECT_EQ(opened(1), "unread");
    EXPECT_FALSE(std::filesystem::exists(marker()));
}

} // namespace
