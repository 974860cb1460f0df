/*
 * Checks the table of character widths, which is indexed by font, size row and column, where
 * column() packs a few character ranges side by side. It covers the mapping, reads and writes
 * outside the table, and the zero start. The last tests cover measuring on demand: an entry or a
 * row is marked as waiting, and the first read calls the matching hook and keeps the answer, so
 * later reads cost no call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <utility>

#include "KXCharWidthTables.h"

TEST(KXCharWidthTablesTest, ColumnsOfTheRanges) {
    struct Case {
        char16_t c;
        int column;
    };
    // Columns run on from one range to the next. The first range fills 0 to 591, so 0x0370 gets
    // 592 and 0x0416 gets 592 + 0xA6 = 758. Characters between ranges have no column and give -1.
    const Case cases[] = {
        {0x0000, 0},   {0x0041, 0x41}, {0x024F, 591},  {0x0250, -1},   {0x036F, -1},
        {0x0370, 592}, {0x03FF, 735},  {0x0400, 736},  {0x0416, 758},  {0x052F, 1039},
        {0x0530, -1},  {0x1FFF, -1},   {0x2000, 1040}, {0x209F, 1199}, {0x20A0, -1},
        {0x2FFF, -1},  {0x3000, 1200}, {0x303F, 1263}, {0x3040, -1},   {0x4E00, -1},
        {0xFEFF, -1},  {0xFF00, 1264}, {0xFFEF, 1503}, {0xFFF0, -1},   {0xFFFF, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.c));
        EXPECT_EQ(KXCharWidthTables::column(c.c), c.column);
    }
}

TEST(KXCharWidthTablesTest, SizeRows) {
    const int sizes[] = {40, 36, 32, 28, 24, 20};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(KXCharWidthTables::sizeRow(sizes[row]), row);
    }
    // An unknown size falls back to row 0, the row of size 40, so the result can be used as an
    // index.
    for (int other : {0, -1, 30, 26, 41, 1000}) {
        EXPECT_EQ(KXCharWidthTables::sizeRow(other), 0) << other;
    }
    EXPECT_TRUE(KXCharWidthTables::isIdeograph(0x4E00));
    EXPECT_TRUE(KXCharWidthTables::isIdeograph(0x9FBF));
    EXPECT_FALSE(KXCharWidthTables::isIdeograph(0x4DFF));
    EXPECT_FALSE(KXCharWidthTables::isIdeograph(0x9FC0));
}

// Every character of every range of every font and row has its own entry.
TEST(KXCharWidthTablesTest, EntriesDoNotOverlap) {
    auto tables = std::make_unique<KXCharWidthTables>();
    for (int font = 0; font < 5; ++font) {
        for (int row = 0; row < 6; ++row) {
            for (const auto &range : KXCharWidthTables::RANGES) {
                for (int c = range.first; c <= range.last; ++c) {
                    // The stored values are all different: the remainder stays below 10000 and
                    // does not coincide between the ranges (0xFF00 is 65280 and leaves 5280). If
                    // two characters shared an entry, the later write would spoil the earlier one.
                    tables->setWidth(font, row, char16_t(c),
                                     font * 100000 + row * 10000 + c % 10000);
                }
            }
        }
    }
    // Reading starts only after all writes are done; checking each value right after its write
    // would miss an overlap.
    std::set<int> seen;
    for (int font = 0; font < 5; ++font) {
        for (int row = 0; row < 6; ++row) {
            for (const auto &range : KXCharWidthTables::RANGES) {
                for (int c = range.first; c <= range.last; ++c) {
                    const int width = tables->width(font, row, char16_t(c));
                    ASSERT_EQ(width, font * 100000 + row * 10000 + c % 10000);
                    seen.insert(font * 10000000 + row * 100000 + c);
                }
            }
        }
    }
    // The ranges hold 592 + 448 + 160 + 64 + 240 = 1504 characters, for 5 fonts with 6 rows each.
    EXPECT_EQ(seen.size(), 5u * 6u * 1504u);
}

// A table made as the programs and tests make theirs (KXCharWidthTables(),
// new KXCharWidthTables(), a static one) starts with every width 0, even in
// memory that held something else: the widths have no initializer of their
// own, so that the program's table is not cleared again at its start.
TEST(KXCharWidthTablesTest, AMadeTableStartsAllZero) {
    alignas(KXCharWidthTables) static unsigned char storage[sizeof(KXCharWidthTables)];
    std::memset(storage, 0xAB, sizeof storage);
    // The parentheses matter: they ask for value-initialization, which clears the widths. Without
    // them the members could keep the 0xAB bytes. The storage is aligned for the type, as
    // placement new requires.
    KXCharWidthTables *tables = new (storage) KXCharWidthTables();
    for (int font = 0; font < KXCharWidthTables::FONT_COUNT; ++font) {
        for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
            for (int column = 0; column < KXCharWidthTables::COLUMN_COUNT; ++column) {
                ASSERT_EQ(tables->widths[font][row][column], 0)
                    << font << " " << row << " " << column;
            }
        }
    }
    // An object made by placement new is not destroyed by itself, and delete must not be used on
    // static storage.
    tables->~KXCharWidthTables();
}

TEST(KXCharWidthTablesTest, OutsideTheTablesIsZeroAndUnwritten) {
    auto tables = std::make_unique<KXCharWidthTables>();
    // A known width inside the table, checked again at the end, would show a stray write that
    // landed on it.
    tables->setWidth(0, 0, u'A', 11);
    for (int font : {-1, 5}) {
        tables->setWidth(font, 0, u'A', 99);
        EXPECT_EQ(tables->width(font, 0, u'A'), 0);
    }
    for (int row : {-1, 6}) {
        tables->setWidth(0, row, u'A', 99);
        EXPECT_EQ(tables->width(0, row, u'A'), 0);
    }
    tables->setWidth(0, 0, char16_t(0x3040), 99);
    EXPECT_EQ(tables->width(0, 0, char16_t(0x3040)), 0);
    EXPECT_EQ(tables->width(0, 0, u'A'), 11);
    EXPECT_EQ(tables->width(1, 0, u'A'), 0);
}

TEST(KXCharWidthTablesTest, AnUnmeasuredEntryIsMeasuredOnceWhenRead) {
    auto tables = std::make_unique<KXCharWidthTables>();
    // The hook below captures nothing, so its counter has to be static. It is set to 0 here
    // because a static keeps its value when the test is run again in the same process.
    static int calls;
    calls = 0;
    tables->setWidth(1, 2, u'A', KXCharWidthTables::UNMEASURED);
    tables->setWidth(1, 2, u'B', KXCharWidthTables::UNMEASURED);
    EXPECT_EQ(tables->width(1, 2, u'A'), 0); // nothing to measure with
    // Marked again so that the checks below do not depend on what the read without a hook left in
    // the entry.
    tables->setWidth(1, 2, u'A', KXCharWidthTables::UNMEASURED);
    tables->measureWidth = [](KXCharWidthTables &, int font, int row, char16_t c) {
        ++calls;
        return font * 100 + row * 10 + (c - u'A');
    };
    // The hook answers 1 * 100 + 2 * 10 + 1 = 121 for B. The second read must find that number
    // stored, so B and A together make just two calls.
    EXPECT_EQ(tables->width(1, 2, u'B'), 121);
    EXPECT_EQ(tables->width(1, 2, u'B'), 121);
    EXPECT_EQ(tables->width(1, 2, u'A'), 120);
    EXPECT_EQ(tables->width(1, 2, u'C'), 0); // a width stored as 0 stays 0
    EXPECT_EQ(calls, 2);
}

// The paint context reads an ASCII word's widths from the row itself: the
// row must come to it measured as width() would have it, and once.
TEST(KXCharWidthTablesTest, ARowReadWholeIsMeasuredFirstAsWidthWouldBe) {
    auto tables = std::make_unique<KXCharWidthTables>();
    static int rowsMeasured;
    rowsMeasured = 0;
    tables->measureRow = [](KXCharWidthTables &table, int font, int row) {
        ++rowsMeasured;
        table.setWidth(font, row, u'a', 7);
    };
    // Makes the rows of font 2 wait for measuring; a row is measured when it is first read,
    // through rowToRead() or width() alike.
    tables->measureRowsWhenRead(2);
    const std::int32_t *row = tables->rowToRead(2, 3);
    ASSERT_NE(row, nullptr);
    // The row can be indexed with the character itself because ASCII characters have columns equal
    // to their codes.
    EXPECT_EQ(row[u'a'], 7);
    EXPECT_EQ(tables->rowToRead(2, 3), row);
    EXPECT_EQ(tables->width(2, 3, u'a'), 7);
    EXPECT_EQ(rowsMeasured, 1);
    EXPECT_EQ(tables->width(2, 4, u'a'), 7); // another row of the font waits alike
    EXPECT_EQ(rowsMeasured, 2);
    // A font or row outside the table gives null, so a caller must check before indexing, and the
    // hook is not called for it.
    for (const auto &place : {std::pair<int, int>{-1, 0}, {5, 0}, {0, -1}, {0, 6}}) {
        EXPECT_EQ(tables->rowToRead(place.first, place.second), nullptr);
    }
    EXPECT_EQ(rowsMeasured, 2);
}
