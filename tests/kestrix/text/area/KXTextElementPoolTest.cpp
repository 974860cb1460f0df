/*
 * Exercises the cell pool that hands out raw memory for text elements, and the element pool whose
 * marker elements paragraph cursors share. The cell tests drive allocate and free directly and
 * watch blockCount and cell addresses to pin down when a block is added and in which order cells
 * return. The later tests build small books and read their paragraphs through cursors, comparing
 * element kinds and addresses. They expect a shared element to stay usable for one cursor after
 * others are dropped and the cursor cache is cleared.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AreaTestSupport.h"
#include "KXTextCellPool.h"
#include "KXTextControlElement.h"
#include "KXTextCursor.h"
#include "KXTextElementPool.h"
#include "KXTextSpecialElement.h"
#include "KXTextWord.h"

TEST(KXTextCellPoolTest, SecondBlockComesWithTheLastCellOfTheFirst) {
    KXTextCellPool pool(sizeof(KXTextWord), 64);
    std::vector<char *> cells;
    // One cell short of the block of 64, so the pool still has a free cell and needs no second
    // block.
    for (int i = 0; i < 63; ++i) {
        cells.push_back(static_cast<char *>(pool.allocate()));
    }
    EXPECT_EQ(pool.blockCount(), 1u);
    for (int i = 1; i < 63; ++i) {
        EXPECT_EQ(cells[i], cells[0] + i * pool.cellSize());
    }
    char *last = static_cast<char *>(pool.allocate());
    // The 64th cell still comes from the first block, at offset 63 cells, although handing it out
    // already raises the count to 2. A free cell is thus left after each allocation.
    EXPECT_EQ(last, cells[0] + 63 * pool.cellSize());
    EXPECT_EQ(pool.blockCount(), 2u);
    char *second = static_cast<char *>(pool.allocate());
    EXPECT_TRUE(second < cells[0] || second >= cells[0] + 64 * pool.cellSize());
    EXPECT_EQ(pool.blockCount(), 2u);
}

TEST(KXTextCellPoolTest, ControlPoolBlocksHold32Cells) {
    KXTextCellPool pool(sizeof(KXTextControlElement), 32);
    for (int i = 0; i < 31; ++i) {
        pool.allocate();
    }
    EXPECT_EQ(pool.blockCount(), 1u);
    pool.allocate();
    EXPECT_EQ(pool.blockCount(), 2u);
}

TEST(KXTextCellPoolTest, FreedCellsComeBackFirstInFirstOut) {
    KXTextCellPool pool(sizeof(KXTextWord), 64);
    void *first = pool.allocate();
    void *second = pool.allocate();
    // Freed in the opposite order to allocation, so the order in which the two come back shows a
    // queue: second went in first and must come out first.
    pool.free(second);
    pool.free(first);
    std::set<void *> handedOut;
    // The 62 never-used cells of the block go out before either freed one.
    for (int i = 0; i < 62; ++i) {
        void *cell = pool.allocate();
        EXPECT_NE(cell, first);
        EXPECT_NE(cell, second);
        handedOut.insert(cell);
    }
    EXPECT_EQ(handedOut.size(), 62u);
    EXPECT_EQ(pool.allocate(), second);
    EXPECT_EQ(pool.blockCount(), 1u);
    // The last free cell brings the next block.
    EXPECT_EQ(pool.allocate(), first);
    EXPECT_EQ(pool.blockCount(), 2u);
}

TEST(KXTextElementPoolTest, SpecialElementsHaveTheirKinds) {
    KXTextElementPool &pool = KXTextElementPool::instance();
    // The kinds are compared as plain numbers because describeElements prints the markers that
    // way, as in "10" or "2 8" below.
    EXPECT_EQ(pool.hSpaceElement()->kind(), 5);
    EXPECT_EQ(pool.nbHSpaceElement()->kind(), 6);
    EXPECT_EQ(pool.beforeParagraphElement()->kind(), 8);
    EXPECT_EQ(pool.afterParagraphElement()->kind(), 9);
    EXPECT_EQ(pool.emptyLineElement()->kind(), 10);
    EXPECT_EQ(pool.startReversedSequenceElement()->kind(), 11);
    EXPECT_EQ(pool.endReversedSequenceElement()->kind(), 12);
}

TEST(KXTextElementPoolTest, DroppedCursorLeavesSharedElementsToOthers) {
    AreaBook book;
    book.paragraph("one two");
    book.reader.insertSpecialParagraph(KXTextParagraph::EMPTY_LINE_PARAGRAPH);
    book.paragraph("three four");
    ASSERT_EQ(book.text().paragraph(1)->kind(), KXTextParagraph::EMPTY_LINE_PARAGRAPH);

    KXSharedPtr<KXTextParagraphCursor> kept = KXTextParagraphCursor::cursor(book.text(), 2);
    {
        KXSharedPtr<KXTextParagraphCursor> first = KXTextParagraphCursor::cursor(book.text(), 0);
        KXSharedPtr<KXTextParagraphCursor> empty = KXTextParagraphCursor::cursor(book.text(), 1);
        EXPECT_EQ(describeElements(*first), "[one] _ [two]");
        EXPECT_EQ(describeElements(*empty), "10");
        EXPECT_EQ(empty->element(0), KXTextElementPool::instance().emptyLineElement());
        // The space of paragraph 0 and that of paragraph 2 are compared by address: both cursors
        // point at one object.
        EXPECT_EQ(first->element(1), kept->element(1));
    }
    // The two inner handles are gone by now, so clearing the cache leaves kept as the test's one
    // cursor still reading the shared space.
    KXTextParagraphCursorCache::clear();
    EXPECT_EQ(describeElements(*kept), "[three] _ [four]");
    EXPECT_EQ(kept->element(1), KXTextElementPool::instance().hSpaceElement());
    KXSharedPtr<KXTextParagraphCursor> again = KXTextParagraphCursor::cursor(book.text(), 1);
    EXPECT_EQ(describeElements(*again), "10");
}

TEST(KXTextElementPoolTest, SpecialParagraphsHoldTheirControlsThenTheirMarker) {
    AreaBook book;
    book.paragraph("text");
    book.reader.insertSpecialParagraph(KXTextParagraph::BEFORE_SKIP_PARAGRAPH);
    // Goes into the paragraph opened last, the special one at index 1, and so must appear before
    // its marker: control 2, then 8.
    book.text().appendControlEntry(7, true);
    book.paragraph("more");
    book.reader.insertSpecialParagraph(KXTextParagraph::AFTER_SKIP_PARAGRAPH);

    KXSharedPtr<KXTextParagraphCursor> before = KXTextParagraphCursor::cursor(book.text(), 1);
    KXSharedPtr<KXTextParagraphCursor> after = KXTextParagraphCursor::cursor(book.text(), 3);
    EXPECT_EQ(describeElements(*before), "2 8");
    EXPECT_EQ(describeElements(*after), "9");
    const auto *control = static_cast<const KXTextControlElement *>(before->element(0));
    EXPECT_EQ(control->entry()->kind(), 7);
    EXPECT_TRUE(control->entry()->isStart());
}
