/*
 * Runs command texts against SQLite and checks what comes back through the three ways to run them:
 * execute for success or failure, executeScalar for one value, and executeReader for rows. The
 * tests also cover the folding of white space, binding by name, the lines written to stderr on
 * errors, and how a command behaves while a reader is open or after its connection was closed.
 * Most of them share the fixture's in-memory database with its two tables.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "DBCommand.h"
#include "SQLiteCommand.h"
#include "SQLiteConnection.h"
#include "SQLiteFactory.h"

namespace {

class SQLiteCommandTest : public testing::Test {
protected:
    // An in-memory database lives only as long as its connection, so each test starts with empty
    // tables. Both CREATE statements go through one command, which relies on execute running the
    // whole text.
    void SetUp() override {
        ASSERT_TRUE(connection.open());
        ASSERT_TRUE(createSQLiteCommand0("CREATE TABLE Series (series_id INTEGER PRIMARY KEY, "
                                         "name TEXT); CREATE TABLE Log (text TEXT);",
                                         connection)
                        ->execute());
    }

    // A count query always has one row, so a null result means that the query failed. The -1 keeps
    // that apart from an empty table, which gives 0.
    int count(const std::string &table) {
        KXSharedPtr<DBValue> value =
            createSQLiteCommand0("SELECT count(*) FROM " + table, connection)->executeScalar();
        return value.isNull() ? -1 : static_cast<DBIntValue &>(*value).value();
    }

    SQLiteConnection connection{":memory:"};
};

} // namespace

TEST_F(SQLiteCommandTest, FoldsWhiteSpaceOnce) {
    // Spaces, tabs and line feeds are folded: the two tabs become one space, and the ends are
    // trimmed. A carriage return is not, so it stays between its two spaces.
    EXPECT_EQ("SELECT a FROM \r b",
              SQLiteCommand::foldCommandText(" \n\tSELECT\t\ta\nFROM \r b  \n"));
    // Quotes give no shelter: the two spaces inside the literal shrink to one as well. Text whose
    // spacing matters has to be passed as a parameter.
    EXPECT_EQ("x 'a b'", SQLiteCommand::foldCommandText("x\n'a  b'"));
}

TEST_F(SQLiteCommandTest, InsertThenLastRowIdAsScalar) {
    KXSharedPtr<DBCommand> insert = createSQLiteCommand1(
        "INSERT INTO Series (name) VALUES (@name); SELECT last_insert_rowid() AS series_id;",
        connection, "@name", DBValue::DBTEXT);
    insert->parameter("@name").textValue().setValue("Harbour");
    // The INSERT gives no row, so the scalar comes from the SELECT that follows it in the same
    // text.
    KXSharedPtr<DBValue> first = insert->executeScalar();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(DBValue::DBINT, first->type());
    insert->parameter("@name").textValue().setValue("Islands");
    KXSharedPtr<DBValue> second = insert->executeScalar();
    EXPECT_EQ(static_cast<DBIntValue &>(*first).value() + 1,
              static_cast<DBIntValue &>(*second).value());
    // The third run has no new value set and inserts "Islands" again, which makes three rows.
    EXPECT_TRUE(insert->execute());
    EXPECT_EQ(3, count("Series"));
}

TEST_F(SQLiteCommandTest, ScalarStopsAtTheFirstRow) {
    createSQLiteCommand0("INSERT INTO Series (name) VALUES ('a')", connection)->execute();
    // The SELECT has a row, so the run ends there and the INSERT after it is not reached: Log
    // stays empty.
    KXSharedPtr<DBValue> value =
        createSQLiteCommand0("SELECT name FROM Series; INSERT INTO Log VALUES ('ran');", connection)
            ->executeScalar();
    ASSERT_FALSE(value.isNull());
    EXPECT_EQ("a", static_cast<DBTextValue &>(*value).value());
    EXPECT_EQ(0, count("Log"));
}

TEST_F(SQLiteCommandTest, OneNameBindsEveryStatementThatUsesIt) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand1(
        "INSERT INTO Series (name) VALUES (@name); INSERT INTO Log VALUES (@name);", connection,
        "@name", DBValue::DBTEXT);
    // The value is bound, not pasted into the text, so its quotes and its DROP are stored as plain
    // characters. Had the DROP run, the read from Log below would find no table.
    command->parameter("@name").textValue().setValue("it's \"quoted\"; DROP TABLE Log;");
    ASSERT_TRUE(command->execute());
    EXPECT_EQ(1, count("Series"));
    KXSharedPtr<DBValue> logged =
        createSQLiteCommand0("SELECT text FROM Log", connection)->executeScalar();
    EXPECT_EQ("it's \"quoted\"; DROP TABLE Log;", static_cast<DBTextValue &>(*logged).value());
}

TEST_F(SQLiteCommandTest, UnusedParameterIsReportedAndTheRunGoesOn) {
    KXSharedPtr<DBCommand> command =
        createSQLiteCommand1("INSERT INTO Log VALUES ('x')", connection, "@nobody", DBValue::DBINT);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(command->execute());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ("SQLITE ERROR: parameter \"@nobody\" is not found\n"
              "SQLITE ERROR: in command \"INSERT INTO Log VALUES ('x')\"\n",
              errors);
}

TEST_F(SQLiteCommandTest, LongCommandTextsAreCutInErrorLines) {
    const std::string base = "SELECT nosuchcolumn FROM Log WHERE text = ";
    // The text is 42 + 202 = 244 characters long. Its error line holds 41 characters up to and
    // including the opening quote, 111 of the text, three dots and the closing quote: 156 in all,
    // the limit checked below.
    const std::string text = base + "'" + std::string(200, 'x') + "'";
    KXSharedPtr<DBCommand> command = createSQLiteCommand0(text, connection);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(command->execute());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, errors.find("SQLITE IMPLEMENTATION ERROR: in command \"" +
                                             text.substr(0, 111) + "...\"\n"));
    // Walks the captured output line by line; end - start is a line's length without its line
    // feed.
    for (std::size_t start = 0, end; (end = errors.find('\n', start)) != std::string::npos;
         start = end + 1) {
        EXPECT_LE(end - start, 156u);
    }
}

TEST_F(SQLiteCommandTest, OpenReaderLocksItsCommand) {
    createSQLiteCommand0("INSERT INTO Series (name) VALUES ('a'), ('b')", connection)->execute();
    KXSharedPtr<DBCommand> command = createSQLiteCommand0("SELECT name FROM Series", connection);
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    ASSERT_FALSE(reader.isNull());
    ASSERT_TRUE(reader->next());
    // The reader is part-way through the rows, so a second run of the same command is refused:
    // execute gives false, the other two a null pointer.
    EXPECT_FALSE(command->execute());
    EXPECT_TRUE(command->executeScalar().isNull());
    EXPECT_TRUE(command->executeReader().isNull());
    // Dropping the last reference to the reader frees the command. The next reader starts at the
    // first row again, though the old one had stopped after one, so it counts 2.
    reader.reset();
    EXPECT_TRUE(command->execute());
    KXSharedPtr<DBDataReader> again = command->executeReader();
    int rows = 0;
    while (again->next()) {
        ++rows;
    }
    EXPECT_EQ(2, rows);
}

TEST_F(SQLiteCommandTest, ColumnReadsNeverConvertBetweenKinds) {
    KXSharedPtr<DBCommand> command =
        createSQLiteCommand0("SELECT 5, 2.5, 'text', NULL, x'00'", connection);
    KXSharedPtr<DBDataReader> reader = command->executeReader();
    ASSERT_TRUE(reader->next());
    struct Expected {
        std::size_t column;
        DBValue::ValueType type;
        int intValue;
        double realValue;
        std::string text;
        bool hasValue;
    };
    // A column of another kind gives the caller's default or zero: 2.5 reads as 0 through
    // intValue, not as 2. NULL still has a value object, the shared one, while the blob in column
    // 4 and column 9, past the end, have none; type alone does not tell these apart, as it is
    // DBNULL for all three.
    const Expected table[] = {
        {0, DBValue::DBINT, 5, 0.0, "d", true},     {1, DBValue::DBREAL, 0, 2.5, "d", true},
        {2, DBValue::DBTEXT, 0, 0.0, "text", true}, {3, DBValue::DBNULL, 0, 0.0, "d", true},
        {4, DBValue::DBNULL, 0, 0.0, "d", false},   {9, DBValue::DBNULL, 0, 0.0, "d", false},
    };
    for (const Expected &row : table) {
        SCOPED_TRACE(row.column);
        EXPECT_EQ(row.type, reader->type(row.column));
        EXPECT_EQ(row.intValue, reader->intValue(row.column));
        EXPECT_EQ(row.realValue, reader->realValue(row.column));
        EXPECT_EQ(row.text, reader->textValue(row.column, "d"));
        EXPECT_EQ(row.hasValue, !reader->value(row.column).isNull());
    }
    EXPECT_EQ(DBValue::create(0).get(), reader->value(3).get());
}

TEST_F(SQLiteCommandTest, ClosedConnectionFailsThenReopenPreparesAfresh) {
    KXSharedPtr<DBCommand> command = createSQLiteCommand0("SELECT 1", connection);
    ASSERT_FALSE(command->executeScalar().isNull());
    // The process id in the name keeps test processes that run side by side off each other's file.
    const std::string path =
        testing::TempDir() + "sqlitecommand-" + std::to_string(getpid()) + ".db";
    SQLiteConnection file(path);
    ASSERT_TRUE(file.open());
    KXSharedPtr<DBCommand> onFile = createSQLiteCommand0("SELECT 2", file);
    ASSERT_FALSE(onFile->executeScalar().isNull());
    // The command has already run and outlives the close. It must fail while the connection is
    // closed and work again after the reopen, without being created anew.
    ASSERT_TRUE(file.close());
    EXPECT_FALSE(onFile->execute());
    ASSERT_TRUE(file.open());
    KXSharedPtr<DBValue> value = onFile->executeScalar();
    ASSERT_FALSE(value.isNull());
    EXPECT_EQ(2, static_cast<DBIntValue &>(*value).value());
    file.close();
    std::remove(path.c_str());
}
