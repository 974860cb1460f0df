#include <gtest/gtest.h>

#include "BookmarkGlobals.h"
#include "RecordPaths.h"

// The author and series lists read the books database of the shelf they
// were opened from; any other screen has none.
TEST(BookmarkGlobals, DatabaseByStatus) {
    const struct {
        int status;
        const char *name;
    } cases[] = {{1, "books.db"}, {6, "newspaper.db"}, {29, "finance.db"}, {30, "life.db"},
                 {0, nullptr},    {2, nullptr},        {20, nullptr}};
    for (const auto &c : cases) {
        const QString expected = c.name == nullptr
                                     ? QString()
                                     : RecordPaths::categoryDatabase(QString::fromLatin1(c.name));
        EXPECT_EQ(expected.toStdString(), bookmarkDatabaseForStatus(c.status).toStdString())
            << c.status;
    }
}
