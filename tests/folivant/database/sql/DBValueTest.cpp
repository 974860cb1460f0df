/*
 * Checks how values are made from numeric type codes and how command parameters hold and find
 * them. The only connection is to an in-memory database, and the command made on it is inspected
 * but not run.
 */
#include <gtest/gtest.h>

#include "DBCommand.h"
#include "SQLiteConnection.h"
#include "SQLiteFactory.h"

TEST(DBValueTest, NullIsSharedAndOtherKindsAreFresh) {
    EXPECT_EQ(DBValue::create(0).get(), DBValue::create(0).get());
    for (int type : {1, 2, 3}) {
        KXSharedPtr<DBValue> a = DBValue::create(type);
        KXSharedPtr<DBValue> b = DBValue::create(type);
        ASSERT_FALSE(a.isNull());
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(type, a->type());
    }
    EXPECT_EQ(0, static_cast<DBIntValue &>(*DBValue::create(1)).value());
    EXPECT_EQ(0.0, static_cast<DBRealValue &>(*DBValue::create(2)).value());
    EXPECT_EQ("", static_cast<DBTextValue &>(*DBValue::create(3)).value());
    // Code 4 names no kind and gives a null pointer. A parameter handed a null pointer still holds
    // a value object, of type DBNULL, so it can be dereferenced.
    EXPECT_TRUE(DBValue::create(4).isNull());
    EXPECT_EQ(DBValue::DBNULL, DBCommandParameter("@x", KXSharedPtr<DBValue>()).value()->type());
}

TEST(DBValueTest, ParametersShareValuesAndAreFoundByExactName) {
    DBCommandParameter original("@book_id", DBValue::DBINT);
    DBCommandParameter copy = original;
    copy.intValue().setValue(7);
    EXPECT_EQ(7, original.intValue().value());

    SQLiteConnection connection(":memory:");
    KXSharedPtr<DBCommand> command = createSQLiteCommand2(
        "SELECT @book_id", connection, "@book_id", DBValue::DBINT, "@book_id", DBValue::DBTEXT);
    // The name is listed twice, first as DBINT and then as DBTEXT; the lookup gives the first
    // match.
    EXPECT_EQ(DBValue::DBINT, command->parameter("@book_id").value()->type());
    // Without its "@" the name is another name; the answer is a detached
    // parameter, never a read outside the list.
    EXPECT_NE(&command->parameters()[0], &command->parameter("book_id"));
}
