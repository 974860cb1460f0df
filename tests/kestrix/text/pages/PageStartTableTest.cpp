#include <gtest/gtest.h>

#include <QVector>

#include "KXPageHooks.h"
#include "KXTextViewHooks.h"
#include "PageStartTable.h"

namespace {

// Installs the table's hooks for one test and puts the earlier ones back.
class PageStartTableTest : public testing::Test {
protected:
    void SetUp() override {
        mySavedViewHooks = KXTextViewHooks::installed();
        mySavedTable = KXPageHooks::installed().pageStartTable;
        installPageStartTable();
    }
    void TearDown() override {
        KXTextViewHooks::installed() = mySavedViewHooks;
        KXPageHooks::installed().pageStartTable = mySavedTable;
    }

private:
    KXTextViewHooks mySavedViewHooks;
    QVector<PagePosition> *mySavedTable = nullptr;
};

} // namespace

TEST_F(PageStartTableTest, EntriesAreReadOnlyInsideTheTable) {
    // Allocated to its exact size, so a read past the end leaves the
    // allocation.
    QVector<PagePosition> table(3);
    table[0] = PagePosition(0, 0, 0);
    table[1] = PagePosition(4, 2, 7);
    table[2] = PagePosition(9, 1, 3);
    KXPageHooks::installed().pageStartTable = &table;

    EXPECT_EQ(&pageStartTable(), &table);
    EXPECT_EQ(KXTextViewHooks::pageStarts(), 3);
    EXPECT_EQ(KXTextViewHooks::pageStart(1), ReadingPosition(4, 2, 7));
    EXPECT_EQ(KXTextViewHooks::pageStart(2), ReadingPosition(9, 1, 3));
    for (const int outside : {3, 4, -1}) {
        EXPECT_EQ(KXTextViewHooks::pageStart(outside), ReadingPosition()) << outside;
    }

    // Without an installed table the engine's own serves, empty at first.
    KXPageHooks::installed().pageStartTable = nullptr;
    QVector<PagePosition> &own = pageStartTable();
    EXPECT_NE(&own, &table);
    const QVector<PagePosition> saved = own;
    own = QVector<PagePosition>(1, PagePosition(2, 3, 4));
    EXPECT_EQ(KXTextViewHooks::pageStarts(), 1);
    EXPECT_EQ(KXTextViewHooks::pageStart(0), ReadingPosition(2, 3, 4));
    EXPECT_EQ(KXTextViewHooks::pageStart(1), ReadingPosition());
    own = saved;
}
