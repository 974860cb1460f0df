/*
 * Checks how text cursors move through paragraphs, elements and characters, and how the paragraph
 * cursors beneath them are cached, shared and rebuilt. A KXTextCursor holds a position inside a
 * KXTextParagraphCursor, which owns or shares the list of a paragraph's elements. Paragraph
 * cursors come from a cache common to the whole program, and the elements come from common pools,
 * so tests that count entries or blocks depend on what is still alive. Such tests clear the cache
 * themselves, because it keeps the cursor made last even when nobody else holds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AreaTestSupport.h"
#include "ContentsModel.h"
#include "KXTextCursor.h"
#include "KXTextElementPool.h"
#include "KXTextPlainModel.h"
#include "KXTextTreeParagraph.h"

namespace {

// Paragraph indices visited by nextParagraph (or previousParagraph) from a
// start.
std::vector<int> walk(const KXTextModel &model, int start, bool forward) {
    KXTextCursor cursor(KXTextParagraphCursor::cursor(model, start));
    // The start is recorded from the cursor and not from the argument, and the loop ends at the
    // first move that is refused. The result thus has the start and each paragraph reached after
    // it.
    std::vector<int> visited{cursor.paragraphIndex()};
    while (forward ? cursor.nextParagraph() : cursor.previousParagraph()) {
        visited.push_back(cursor.paragraphIndex());
    }
    return visited;
}

// Contents: A (A1, A2), B, as the book reader builds them.
class TreeBook : public AreaBook {
public:
    // Each entry stays open until its own close, and an entry opened meanwhile becomes its child.
    // A is closed after A1 and A2, so they hang under it, while B is opened after that and stands
    // beside A. In the contents model the four have indices 0 to 3 in the order they were opened.
    TreeBook() {
        for (const char *name : {"A", "A1", "A2", "B"}) {
            paragraph(name);
        }
        reader.openContentsEntry(0);
        reader.openContentsEntry(1);
        reader.closeContentsEntry();
        reader.openContentsEntry(2);
        reader.closeContentsEntry();
        reader.closeContentsEntry();
        reader.openContentsEntry(3);
        reader.closeContentsEntry();
    }

    const KXTextModel &contents() const { return *model.contentsModel(); }
    KXTextTreeParagraph &node(int index) const {
        // The cast holds because the paragraphs of the contents model are tree paragraphs; it must
        // not be used on the book's own text.
        return static_cast<KXTextTreeParagraph &>(*contents().paragraph(index));
    }
};

} // namespace

TEST(KXTextCursorTest, EndOfTextSeparatesPlainTexts) {
    AreaBook book;
    for (int i = 0; i < 5; ++i) {
        book.paragraph("p" + std::to_string(i));
    }
    book.reader.insertEndOfTextParagraph();
    book.paragraph("p6");
    book.paragraph("p7");
    ASSERT_EQ(book.text().paragraph(5)->kind(), KXTextParagraph::END_OF_TEXT_PARAGRAPH);

    // The marker is paragraph 5. It makes 4 the last paragraph before it and 6 the first one after
    // it, so walks from either side stop there and never visit it. A cursor set on the marker
    // itself counts as first although 4 precedes it, but not as last, since 6 is ordinary text.
    EXPECT_TRUE(KXTextParagraphCursor::cursor(book.text(), 4)->isLast());
    EXPECT_TRUE(KXTextParagraphCursor::cursor(book.text(), 6)->isFirst());
    EXPECT_TRUE(KXTextParagraphCursor::cursor(book.text(), 5)->isFirst());
    EXPECT_FALSE(KXTextParagraphCursor::cursor(book.text(), 5)->isLast());
    EXPECT_EQ(walk(book.text(), 0, true), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(walk(book.text(), 7, false), (std::vector<int>{7, 6}));
    EXPECT_EQ(walk(book.text(), 6, true), (std::vector<int>{6, 7}));

    // Two end-of-text paragraphs in a row: the first is first and last.
    static_cast<KXTextPlainModel &>(book.text())
        .createParagraph(KXTextParagraph::END_OF_TEXT_PARAGRAPH);
    static_cast<KXTextPlainModel &>(book.text())
        .createParagraph(KXTextParagraph::END_OF_TEXT_PARAGRAPH);
    // The two new markers are paragraphs 8 and 9. Paragraph 8 is first because it is a marker, and
    // last because another marker follows. It has no elements, so code that takes element 0
    // unchecked would fail here.
    KXSharedPtr<KXTextParagraphCursor> end = KXTextParagraphCursor::cursor(book.text(), 8);
    EXPECT_TRUE(end->isFirst());
    EXPECT_TRUE(end->isLast());
    EXPECT_EQ(end->elementCount(), 0);
}

TEST(KXTextCursorTest, IndicesPastTheEndAreClamped) {
    AreaBook book;
    book.paragraph("one");
    book.paragraph("two");
    // With two paragraphs the valid indices are 0 and 1. An index of 99 ends at 1 and one of -3 at
    // 0, so callers get a usable cursor but have to read index() to learn where it stands.
    EXPECT_EQ(KXTextParagraphCursor::cursor(book.text(), 99)->index(), 1);
    EXPECT_EQ(KXTextParagraphCursor::cursor(book.text(), -3)->index(), 0);
}

TEST(KXTextCursorTest, SectionEndsAreKnown) {
    AreaBook book;
    book.paragraph("one");
    book.reader.insertEndOfSectionParagraph();
    book.paragraph("two");
    EXPECT_FALSE(KXTextParagraphCursor::cursor(book.text(), 0)->isEndOfSection());
    EXPECT_TRUE(KXTextParagraphCursor::cursor(book.text(), 1)->isEndOfSection());
    // Unlike the end of a text, the end of a section does not stop a walk: paragraph 1 is visited
    // and 2 is reached through it.
    EXPECT_EQ(walk(book.text(), 0, true), (std::vector<int>{0, 1, 2}));
}

TEST(KXTextCursorTest, TreeWalksSkipClosedBranches) {
    TreeBook book;
    ASSERT_EQ(book.contents().paragraphCount(), 4);
    ASSERT_EQ(book.node(1).parent(), &book.node(0));

    // With A closed, its children 1 and 2 are passed over in both directions. B at index 3 is
    // reached straight from A, and going back from B lands on A and not on A2.
    book.node(0).open(false);
    EXPECT_EQ(walk(book.contents(), 0, true), (std::vector<int>{0, 3}));
    EXPECT_EQ(walk(book.contents(), 3, false), (std::vector<int>{3, 0}));
    EXPECT_TRUE(KXTextParagraphCursor::cursor(book.contents(), 3)->isLast());

    book.node(0).open(true);
    EXPECT_EQ(walk(book.contents(), 0, true), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(walk(book.contents(), 3, false), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_FALSE(KXTextParagraphCursor::cursor(book.contents(), 0)->isLast());
    // A2 is the last child of A but not the last paragraph: the walk climbs to the parent and goes
    // on with B.
    EXPECT_FALSE(KXTextParagraphCursor::cursor(book.contents(), 2)->isLast());
    EXPECT_TRUE(KXTextParagraphCursor::cursor(book.contents(), 0)->isFirst());
}

TEST(KXTextCursorTest, MovesThroughWordsAndCharacters) {
    AreaBook book;
    book.reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    book.reader.appendText("hello big");
    book.reader.appendControl(5, true);
    book.reader.closeParagraph();
    book.paragraph("next");

    KXTextCursor cursor(KXTextParagraphCursor::cursor(book.text(), 0));
    // The four elements are the word "hello", a space, the word "big" and the control. The
    // positions used below count on this order.
    ASSERT_EQ(cursor.paragraphCursor()->elementCount(), 4);
    EXPECT_TRUE(cursor.isStartOfParagraph());
    cursor.setCharIndex(3);
    EXPECT_EQ(cursor.charIndex(), 3);
    // The index may equal the length of the word, which is the place behind its last letter.
    // Beyond that, as with 7 in a word of five letters, or below zero, it becomes 0 and is not cut
    // to the nearest valid value.
    cursor.setCharIndex(5);
    EXPECT_EQ(cursor.charIndex(), 5);
    cursor.setCharIndex(7);
    EXPECT_EQ(cursor.charIndex(), 0);
    cursor.setCharIndex(-2);
    EXPECT_EQ(cursor.charIndex(), 0);

    EXPECT_TRUE(cursor.nextElement());
    EXPECT_TRUE(cursor.nextElement());
    cursor.setCharIndex(2);
    EXPECT_EQ(cursor.elementIndex(), 2);
    EXPECT_EQ(cursor.charIndex(), 2);
    EXPECT_TRUE(cursor.nextElement());
    cursor.setCharIndex(1); // a control element has no characters
    EXPECT_EQ(cursor.charIndex(), 0);
    // The end of the paragraph is a position of its own, with element index 4, one past the last
    // element. nextElement() reaches it and refuses to go further.
    EXPECT_TRUE(cursor.nextElement());
    EXPECT_TRUE(cursor.isEndOfParagraph());
    EXPECT_FALSE(cursor.nextElement());

    // At the end position there is no word, so the character index is dropped. An element index
    // that is too large ends at the same place, and a negative one becomes 0, where the character
    // index 2 is valid inside "hello".
    cursor.setPosition(4, 3);
    EXPECT_EQ(cursor.elementIndex(), 4);
    EXPECT_EQ(cursor.charIndex(), 0);
    cursor.setPosition(9, 1);
    EXPECT_TRUE(cursor.isEndOfParagraph());
    cursor.setPosition(-5, 2);
    EXPECT_EQ(cursor.elementIndex(), 0);
    EXPECT_EQ(cursor.charIndex(), 2);

    // Moving to the paragraph it is in keeps the position.
    cursor.moveToParagraph(0);
    EXPECT_EQ(cursor.charIndex(), 2);
    // Another paragraph is entered at its start, so the character index of 2 does not carry over.
    cursor.moveToParagraph(1);
    EXPECT_EQ(cursor.paragraphIndex(), 1);
    EXPECT_TRUE(cursor.isStartOfParagraph());
    EXPECT_FALSE(cursor.nextParagraph());
    EXPECT_TRUE(cursor.previousParagraph());
    EXPECT_EQ(cursor.paragraphIndex(), 0);
    // previousParagraph() left the cursor at the start of paragraph 0, and previousElement() does
    // not cross into another paragraph.
    EXPECT_FALSE(cursor.previousElement());
}

TEST(KXTextCursorTest, NullPositionsDoNothing) {
    KXTextCursor cursor;
    // A null cursor has no paragraph to check a position against, so the setters leave it null
    // with index 0 and the moves answer false. The bare calls here pass by not crashing.
    cursor.setPosition(3, 1);
    cursor.toParagraphEnd();
    cursor.moveToParagraph(2);
    EXPECT_TRUE(cursor.isNull());
    EXPECT_EQ(cursor.elementIndex(), 0);
    EXPECT_FALSE(cursor.nextParagraph());
    EXPECT_FALSE(cursor.previousParagraph());
    EXPECT_TRUE(cursor.searchPosition().isNone());
    cursor.rebuild();
}

TEST(KXTextCursorTest, PositionsOrderAndFindTheirSearchPosition) {
    AreaBook book;
    book.paragraph("ab cd");
    book.paragraph("ef");
    KXTextCursor first(KXTextParagraphCursor::cursor(book.text(), 0));
    KXTextCursor second = first;
    second.setPosition(2, 1);
    KXTextCursor third(KXTextParagraphCursor::cursor(book.text(), 1));
    EXPECT_TRUE(first.isBefore(second));
    EXPECT_FALSE(second.isBefore(first));
    EXPECT_TRUE(second.isBefore(third));
    // Both positions are now in element 2 and differ by the character index alone, which decides
    // the order. The comparison is strict, so a position is not before itself.
    first.setPosition(2, 0);
    EXPECT_TRUE(first.isBefore(second));
    EXPECT_FALSE(first.isBefore(first));

    first.setPosition(1, 0);
    EXPECT_EQ(first.searchPosition().paragraph, 0);
    // Element 1 is the space and carries no text offset of its own. The position is taken from the
    // next word, "cd", which starts at offset 3 in "ab cd".
    EXPECT_EQ(first.searchPosition().offset, 3);
    first.toParagraphEnd();
    // Behind the last word there is nothing left to point at in paragraph 0, so the search
    // position moves to the start of paragraph 1.
    const KXTextHit behind = first.searchPosition();
    EXPECT_EQ(behind.paragraph, 1);
    EXPECT_EQ(behind.offset, 0);
    EXPECT_EQ(behind.length, 0);
}

TEST(KXTextCursorTest, CacheSharesCursorsWhileTheyLive) {
    AreaBook book;
    book.paragraph("one");
    book.paragraph("two");
    const KXTextParagraph *zero = book.text().paragraph(0);
    {
        KXTextCursor a(KXTextParagraphCursor::cursor(book.text(), 0));
        KXTextCursor b(KXTextParagraphCursor::cursor(book.text(), 0));
        EXPECT_EQ(a.paragraphCursor().get(), b.paragraphCursor().get());
        // The result is thrown away, but the cache holds on to the cursor made last. This call
        // also takes that place from paragraph 0's cursor, which from here on lives through a and
        // b alone.
        KXTextParagraphCursor::cursor(book.text(), 1);
        EXPECT_EQ(KXTextParagraphCursorCache::size(), 2);
    }
    // Paragraph 1's cursor was made last and stays; paragraph 0's is gone,
    // and its entry with it.
    EXPECT_TRUE(KXTextParagraphCursorCache::get(zero, 0).isNull());
    EXPECT_FALSE(KXTextParagraphCursorCache::get(book.text().paragraph(1), 1).isNull());
    EXPECT_EQ(KXTextParagraphCursorCache::size(), 1);
    KXTextParagraphCursorCache::clear();
    EXPECT_EQ(KXTextParagraphCursorCache::size(), 0);
    EXPECT_TRUE(KXTextParagraphCursorCache::get(book.text().paragraph(1), 1).isNull());
}

TEST(KXTextCursorTest, EmptyLinesSharingOneParagraphHaveACursorEach) {
    AreaBook book;
    book.paragraphs({"one", "", "", "two"});
    // Both empty lines are one paragraph object in the model, which is why the cache has to tell
    // cursors apart by index as well as by paragraph. With the paragraph alone as key, the second
    // request would return the cursor of index 1, and next() from there would lead to 2 again
    // instead of 3.
    ASSERT_EQ(book.text().paragraph(1), book.text().paragraph(2));
    const KXSharedPtr<KXTextParagraphCursor> first = KXTextParagraphCursor::cursor(book.text(), 1);
    const KXSharedPtr<KXTextParagraphCursor> second = KXTextParagraphCursor::cursor(book.text(), 2);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(1, first->index());
    EXPECT_EQ(2, second->index());
    EXPECT_EQ(2, first->next()->index());
    EXPECT_EQ(3, second->next()->index());
    EXPECT_EQ(1, second->previous()->index());
    // Lets go of the cursor the cache still holds before the book it belongs to is destroyed.
    KXTextParagraphCursorCache::clear();
}

TEST(KXTextCursorTest, CursorsOfOneParagraphOfControlsShareItsElements) {
    AreaBook book;
    // With a text kind pushed, an empty line consists of a single control element. That makes the
    // two empty lines paragraphs of controls only, whose cursors can share one list.
    book.reader.pushTextKind(0);
    book.paragraphs({"one", "", "", "two"});
    ASSERT_EQ(book.text().paragraph(1), book.text().paragraph(2));
    KXTextElementPool &pool = KXTextElementPool::instance();
    // Taken before the first cursor exists, so that lists not given back during the hundred rounds
    // would show as additional blocks at the end.
    const std::size_t controlBlocks = pool.controlPool().blockCount();
    for (int round = 0; round < 100; ++round) {
        KXTextCursor first(KXTextParagraphCursor::cursor(book.text(), 1));
        KXTextCursor second(KXTextParagraphCursor::cursor(book.text(), 2));
        ASSERT_EQ(first.paragraphCursor()->elementCount(), 1);
        ASSERT_EQ(second.paragraphCursor()->elementCount(), 1);
        // Sharing is checked by address: both cursors must give the very same element, not an
        // equal one.
        const KXTextElement *shared = first.paragraphCursor()->element(0);
        EXPECT_EQ(second.paragraphCursor()->element(0), shared);
        // A paragraph of text keeps a list of its own.
        const KXTextCursor zero(KXTextParagraphCursor::cursor(book.text(), 0));
        EXPECT_NE(zero.paragraphCursor()->element(0), shared);
        // Built again, a cursor leaves the list to the other one.
        first.rebuild();
        EXPECT_EQ(first.paragraphCursor()->elementCount(), 1);
        EXPECT_EQ(second.paragraphCursor()->element(0), shared);
        EXPECT_EQ(second.paragraphCursor()->element(0)->kind(), KXTextElement::CONTROL_ELEMENT);
        // Without this the cache would carry the cursor made last into the next round, and its
        // elements would still be in use when the blocks are counted.
        KXTextParagraphCursorCache::clear();
    }
    // The shared lists went back to the pool with their last cursors.
    EXPECT_EQ(pool.controlPool().blockCount(), controlBlocks);
}

TEST(KXTextCursorTest, TheCacheFindsEveryLivingCursorAmongMany) {
    const int paragraphs = 6000;
    AreaBook book;
    for (int i = 0; i < paragraphs; ++i) {
        book.paragraph("p" + std::to_string(i));
    }
    KXTextParagraphCursorCache::clear();
    // Half the paragraphs, scattered, so that entries meet in the table.
    std::vector<int> indexes;
    for (int i = 0; i < paragraphs / 2; ++i) {
        // 7919 and 6000 have no common factor, so the 3000 indexes are all different. They begin
        // 0, 1919, 3838.
        indexes.push_back(static_cast<int>((i * 7919LL) % paragraphs));
    }
    std::vector<KXSharedPtr<KXTextParagraphCursor>> kept(paragraphs);
    {
        std::vector<KXSharedPtr<KXTextParagraphCursor>> all;
        for (int index : indexes) {
            all.push_back(KXTextParagraphCursor::cursor(book.text(), index));
        }
        // Every third one lives on; the others go, in an order unlike the
        // one they came in.
        for (std::size_t i = 0; i < all.size(); i += 3) {
            // Kept cursors are stored under their paragraph index, not under their place in the
            // list, so the check below can go through the paragraphs in order.
            kept[indexes[i]] = all[i];
        }
        // Cursors at odd places go first, from the back, and the rest go when the vector is
        // destroyed. Removing entries in this mixed order must not break the search for those that
        // remain. For a kept cursor this gives up one reference and the cursor lives on.
        for (std::size_t i = all.size(); i-- > 0;) {
            if (i % 2 == 1) {
                all[i].reset();
            }
        }
    }
    const int last = indexes.back();
    // The one made last stays in the cache besides those kept.
    EXPECT_EQ(KXTextParagraphCursorCache::size(), 1001);
    for (int i = 0; i < paragraphs; ++i) {
        const KXSharedPtr<KXTextParagraphCursor> found =
            KXTextParagraphCursorCache::get(book.text().paragraph(i), i);
        if (!kept[i].isNull()) {
            EXPECT_EQ(found.get(), kept[i].get()) << i;
        } else {
            // Among the paragraphs not kept, just the one made last may still be found; the others
            // must have left no entry behind.
            EXPECT_EQ(found.isNull(), i != last) << i;
        }
    }
    KXTextParagraphCursorCache::clear();
}

TEST(KXTextCursorTest, RebuildGivesOldElementsBackToTheirPools) {
    AreaBook book;
    book.reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    for (int i = 0; i < 20; ++i) {
        book.reader.appendText("word ");
        book.reader.appendControl(5, i % 2 == 0);
        book.reader.appendFixedSpace(1);
    }
    book.reader.closeParagraph();
    KXTextCursor cursor(KXTextParagraphCursor::cursor(book.text(), 0));
    cursor.setPosition(2, 0);
    const std::string before = describeElements(*cursor.paragraphCursor());

    KXTextElementPool &pool = KXTextElementPool::instance();
    // The counts are taken after the first build, so the paragraph's elements are already in them
    // and the rebuilds should live off returned ones.
    const std::size_t wordBlocks = pool.wordPool().blockCount();
    const std::size_t controlBlocks = pool.controlPool().blockCount();
    for (int i = 0; i < 200; ++i) {
        cursor.rebuild();
    }
    // 4000 words and controls would need many blocks if none came back.
    EXPECT_LE(pool.wordPool().blockCount(), wordBlocks + 1);
    EXPECT_LE(pool.controlPool().blockCount(), controlBlocks + 1);
    // Beyond the pools, the rebuilt paragraph must read the same as before, and the cursor must
    // keep its element index through the 200 rebuilds.
    EXPECT_EQ(describeElements(*cursor.paragraphCursor()), before);
    EXPECT_EQ(cursor.elementIndex(), 2);
}
