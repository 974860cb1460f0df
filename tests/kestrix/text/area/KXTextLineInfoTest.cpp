/*
 * Checks the records that line layout works with: a line, the partial state gathered while it is
 * being filled, the ordered cache of lines, and the tree details of a contents line. A line starts
 * empty at a cursor; a partial state is seeded from it, changed, and written back with applyTo.
 * Cached lines are found again by their start alone. The tree test compares computed node details
 * with a small hand-built tree.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AreaTestSupport.h"
#include "KXTextCursor.h"
#include "KXTextLineInfo.h"
#include "KXTextLineInfoLess.h"
#include "KXTextPartialInfo.h"
#include "KXTextTreeNodeInfo.h"
#include "KXTextTreeParagraph.h"

namespace {

// Element indexes count the spaces too: in "one two three", element 2 is "two" and element 1 the
// space before it.
KXTextCursor at(const KXTextModel &model, int paragraph, int element, int character) {
    KXTextCursor cursor(KXTextParagraphCursor::cursor(model, paragraph));
    cursor.setPosition(element, character);
    return cursor;
}

// Each call makes a separate line object, so two lines from equal cursors can match in the cache
// by their start but not by address.
KXSharedPtr<KXTextLineInfo> lineAt(const KXTextCursor &cursor) {
    return KXSharedPtr<KXTextLineInfo>(new KXTextLineInfo(cursor, KXSharedPtr<KXTextStyle>(), 1));
}

} // namespace

TEST(KXTextLineInfoTest, NewLineStartsEmptyAtItsCursor) {
    AreaBook book;
    book.paragraph("one two three");
    const KXTextCursor cursor = at(book.text(), 0, 2, 0);
    const KXTextLineInfo line(cursor, KXSharedPtr<KXTextStyle>(), 1);
    EXPECT_EQ(line.start, cursor);
    EXPECT_EQ(line.realStart, cursor);
    EXPECT_EQ(line.end, cursor);
    EXPECT_FALSE(line.isVisible);
    EXPECT_EQ(line.leftIndent + line.width + line.height + line.descent + line.vSpaceAfter +
                  line.spaceCounter,
              0);
    EXPECT_EQ(line.startBidiLevel, 1);
    EXPECT_TRUE(line.nodeInfo.isNull());
}

TEST(KXTextLineInfoTest, PartialStateCommitsToTheLine) {
    AreaBook book;
    book.paragraph("one two three four");
    KXTextLineInfo line(at(book.text(), 0, 0, 0), KXSharedPtr<KXTextStyle>(), 0);
    line.width = 40; // the left indent
    line.height = 30;
    line.descent = 2;
    line.spaceCounter = 7;

    // Width, height and descent are taken over from the line, but the space counter begins at 0
    // even though the line holds 7.
    KXTextPartialInfo partial(line, line.start);
    EXPECT_EQ(partial.cursor, line.start);
    EXPECT_FALSE(partial.isVisible);
    EXPECT_EQ(partial.width, 40);
    EXPECT_EQ(partial.height, 30);
    EXPECT_EQ(partial.descent, 2);
    EXPECT_EQ(partial.spaceCounter, 0);

    // Width and spaces are replaced; height and descent only ever grow.
    partial.cursor.setPosition(3, 0);
    partial.isVisible = true;
    partial.width = 150;
    partial.height = 20;
    partial.descent = 6;
    partial.spaceCounter = 1;
    // Height stays at 30 because 20 is smaller, while descent rises from 2 to 6; width goes from
    // 40 to 150 and the spaces from 7 to 1.
    partial.applyTo(line);
    EXPECT_EQ(line.end, at(book.text(), 0, 3, 0));
    EXPECT_TRUE(line.isVisible);
    EXPECT_EQ(line.width, 150);
    EXPECT_EQ(line.height, 30);
    EXPECT_EQ(line.descent, 6);
    EXPECT_EQ(line.spaceCounter, 1);
    // The line's own start is left alone.
    EXPECT_EQ(line.start, at(book.text(), 0, 0, 0));

    // The same partial state is applied a second time with the roles swapped: now height grows
    // from 30 to 45 and the smaller descent leaves 6 in place.
    partial.height = 45;
    partial.descent = 1;
    partial.applyTo(line);
    EXPECT_EQ(line.height, 45);
    EXPECT_EQ(line.descent, 6);
}

TEST(KXTextLineInfoTest, CacheKeepsOneLineForEachStart) {
    AreaBook book;
    book.paragraph("alpha beta gamma");
    book.paragraph("delta");
    const KXTextModel &text = book.text();
    std::set<KXSharedPtr<KXTextLineInfo>, KXTextLineInfoLess> cache;
    const KXSharedPtr<KXTextLineInfo> first = lineAt(at(text, 0, 0, 0));
    // Begins three characters into "beta", as a line does that continues a broken word, so the key
    // must include the character index.
    const KXSharedPtr<KXTextLineInfo> cut = lineAt(at(text, 0, 2, 3));
    const KXSharedPtr<KXTextLineInfo> next = lineAt(at(text, 1, 0, 0));
    // The first element's realStart lies later, but the key is where the
    // line was asked to begin.
    first->realStart = at(text, 0, 2, 0);
    // Inserted last line first, so the order read back below can come from the comparison alone.
    EXPECT_TRUE(cache.insert(next).second);
    EXPECT_TRUE(cache.insert(cut).second);
    EXPECT_TRUE(cache.insert(first).second);
    EXPECT_FALSE(cache.insert(lineAt(at(text, 0, 2, 3))).second);
    ASSERT_EQ(cache.size(), 3u);

    const std::vector<KXSharedPtr<KXTextLineInfo>> order(cache.begin(), cache.end());
    EXPECT_EQ(order[0].get(), first.get());
    EXPECT_EQ(order[1].get(), cut.get());
    EXPECT_EQ(order[2].get(), next.get());

    // A fresh line serves as the search key; what comes back is the object stored earlier.
    const auto found = cache.find(lineAt(at(text, 0, 2, 3)));
    ASSERT_NE(found, cache.end());
    EXPECT_EQ(found->get(), cut.get());
    // This position is the realStart given to the first line, and differs from the cut line in its
    // character index alone, yet neither may match.
    EXPECT_EQ(cache.find(lineAt(at(text, 0, 2, 0))), cache.end());
}

TEST(KXTextLineInfoTest, TreeNodeKnowsTheLevelsAboveIt) {
    // root / A (A1 (A1a), A2), B
    KXTextTreeParagraph root;
    KXTextTreeParagraph a(&root);
    KXTextTreeParagraph a1(&a);
    KXTextTreeParagraph a1a(&a1);
    KXTextTreeParagraph a2(&a);
    KXTextTreeParagraph b(&root);
    // Only A is opened, so A1 is expected closed although it has a child.
    a.open(true);
    ASSERT_EQ(a1a.depth(), 3);

    struct Case {
        const char *name;
        const KXTextTreeParagraph *node;
        bool isLeaf;
        bool isOpen;
        std::vector<bool> stack;
    };
    // The stack runs from the node upwards, each entry telling whether that level has a later
    // sibling. The top level adds none: A and B get an empty stack although B follows A. For A1a
    // the first entry is false for itself and the second true for A1, which A2 follows.
    const Case cases[] = {
        {"A", &a, false, true, {}},
        {"A1", &a1, false, false, {true}},
        // Last under A1, and A1 has A2 after it.
        {"A1a", &a1a, true, false, {false, true}},
        {"A2", &a2, true, false, {false}},
        {"B", &b, true, false, {}},
    };
    // Serves as the paragraph index and, by being even or odd, as the first-line flag, so both
    // values of the flag are passed through make.
    int index = 0;
    for (const Case &c : cases) {
        const KXSharedPtr<KXTextTreeNodeInfo> info =
            KXTextTreeNodeInfo::make(*c.node, index, index % 2 == 0);
        ASSERT_FALSE(info.isNull()) << c.name;
        EXPECT_EQ(info->isLeaf, c.isLeaf) << c.name;
        EXPECT_EQ(info->isOpen, c.isOpen) << c.name;
        EXPECT_EQ(info->isFirstLine, index % 2 == 0) << c.name;
        EXPECT_EQ(info->paragraphIndex, index) << c.name;
        EXPECT_EQ(info->verticalLinesStack, c.stack) << c.name;
        ++index;
    }
}
