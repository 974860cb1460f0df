#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "ReadingPageRefs.h"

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

} // namespace
