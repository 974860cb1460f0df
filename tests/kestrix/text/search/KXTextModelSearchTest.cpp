#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "KXTextPlainModel.h"
#include "KXTextTreeModel.h"
#include "KXTextTreeParagraph.h"

namespace {

// Hits as plain triples, which compare and print whole.
using Triple = std::tuple<int, int, int>;

Triple t(const KXTextHit &hit) {
    return Triple(hit.paragraph, hit.offset, hit.length);
}

const Triple NoHit(-1, -1, -1);

// Paragraphs:
// 0: "aaaa"
// 1: "xxab" <control> "cd ab" : "abcd" would straddle the two records
// 2: an image only
// 3: "Ab" <image> "ab"
// 4: empty text paragraph
class KXTextModelSearchTest : public testing::Test {
protected:
    KXTextModelSearchTest() : model("en", 4096) {
        model.createParagraph(0);
        model.appendTextEntry("aaaa");
        model.createParagraph(0);
        model.appendTextEntry("xxab");
        model.appendControlEntry(17, true);
        model.appendTextEntry("cd ab");
        model.createParagraph(0);
        model.appendImageEntry("img", nullptr, 0);
        model.createParagraph(0);
        model.appendTextEntry("Ab");
        model.appendImageEntry("img", nullptr, 0);
        model.appendTextEntry("ab");
        model.createParagraph(0);
    }

    std::vector<Triple> hits() const {
        std::vector<Triple> result;
        for (const KXTextHit &hit : model.hits()) {
            result.push_back(t(hit));
        }
        return result;
    }

    KXTextPlainModel model;
};

TEST_F(KXTextModelSearchTest, FindsOverlappingHitsInEveryTextRecord) {
    model.search("aa", 0, model.paragraphCount(), false);
    EXPECT_EQ(hits(), (std::vector<Triple>{{0, 0, 2}, {0, 1, 2}, {0, 2, 2}}));

    // The second record's offsets count the first record's four bytes; the
    // occurrence across the control is not found.
    model.search("ab", 0, model.paragraphCount(), false);
    EXPECT_EQ(hits(), (std::vector<Triple>{{1, 2, 2}, {1, 7, 2}, {3, 2, 2}}));
    model.search("abcd", 0, model.paragraphCount(), false);
    EXPECT_TRUE(hits().empty());

    model.search("AB", 0, model.paragraphCount(), true);
    EXPECT_EQ(hits(), (std::vector<Triple>{{1, 2, 2}, {1, 7, 2}, {3, 0, 2}, {3, 2, 2}}));
}

TEST_F(KXTextModelSearchTest, SearchesOnlyTheClampedRangeAndClearsFirst) {
    model.search("ab", 0, 100, false);
    EXPECT_EQ(hits().size(), 3u);
    model.search("ab", 2, 100, false);
    EXPECT_EQ(hits(), (std::vector<Triple>{{3, 2, 2}}));
    model.search("ab", 1, 2, false);
    EXPECT_EQ(hits(), (std::vector<Triple>{{1, 2, 2}, {1, 7, 2}}));
    // Empty and reversed ranges leave nothing, not the old hits.
    model.search("ab", 3, 3, false);
    EXPECT_TRUE(hits().empty());
    model.search("ab", 0, 100, false);
    model.search("ab", 4, 1, false);
    EXPECT_TRUE(hits().empty());
    model.search("ab", 50, 100, false);
    EXPECT_TRUE(hits().empty());
    // An empty text clears the hits and finds nothing, instead of a hit at
    // every byte of the text.
    model.search("ab", 0, 100, false);
    model.search("", 0, 100, true);
    EXPECT_TRUE(hits().empty());
}

TEST_F(KXTextModelSearchTest, MarksAppendUnsortedAndSurviveUntilTheNextSearch) {
    model.search("ab", 3, 4, false);
    model.markParagraph(1);
    model.markParagraph(0);
    model.markParagraph(2); // an image only: length 0
    model.markParagraph(5); // past the last paragraph: nothing
    model.markParagraph(-1);
    EXPECT_EQ(hits(), (std::vector<Triple>{{3, 2, 2}, {1, 0, 9}, {0, 0, 4}, {2, 0, 0}}));
    model.search("zz", 0, 5, false);
    EXPECT_TRUE(hits().empty());
}

TEST_F(KXTextModelSearchTest, HitQueries) {
    EXPECT_EQ(t(model.firstHit()), NoHit);
    EXPECT_EQ(t(model.lastHit()), NoHit);
    EXPECT_EQ(t(model.hitBefore(KXTextHit(3, 0, 0))), NoHit);
    EXPECT_EQ(t(model.hitAfter(KXTextHit(0, 0, 0))), NoHit);

    model.search("ab", 0, 5, false); // (1,2) (1,7) (3,2)
    EXPECT_EQ(t(model.firstHit()), Triple(1, 2, 2));
    EXPECT_EQ(t(model.lastHit()), Triple(3, 2, 2));

    struct Case {
        KXTextHit position;
        Triple before;
        Triple after;
    } cases[] = {
        {{0, 0, -1}, NoHit, {1, 2, 2}},
        {{1, 2, 99}, NoHit, {1, 7, 2}}, // equal to a hit: the neighbours
        {{1, 5, 0}, {1, 2, 2}, {1, 7, 2}},
        {{1, 7, 0}, {1, 2, 2}, {3, 2, 2}},
        {{3, 2, 0}, {1, 7, 2}, NoHit},
        {{9, 0, 0}, {3, 2, 2}, NoHit},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(t(model.hitBefore(c.position)), c.before)
            << c.position.paragraph << "," << c.position.offset;
        EXPECT_EQ(t(model.hitAfter(c.position)), c.after)
            << c.position.paragraph << "," << c.position.offset;
    }
}

// Small rows: the records of one paragraph lie in several rows, and the
// running offset carries across every row end.
TEST(KXTextModelSearchRowsTest, OffsetsRunAcrossRowEnds) {
    KXTextPlainModel model("en", 32);
    model.createParagraph(0);
    std::vector<Triple> expected;
    for (int i = 0; i < 20; ++i) {
        model.appendTextEntry("xyz-" + std::to_string(i % 10));
        model.appendControlEntry(18, i % 2 == 0);
        expected.emplace_back(0, i * 5 + 1, 2);
    }
    model.createParagraph(0);
    model.appendTextEntry("YZ");
    expected.emplace_back(1, 0, 2);
    model.search("yz", 0, 2, true);
    std::vector<Triple> found;
    for (const KXTextHit &hit : model.hits()) {
        found.push_back(t(hit));
    }
    EXPECT_EQ(found, expected);
    model.markParagraph(0);
    EXPECT_EQ(t(model.hits().back()), Triple(0, 0, 100));
}

TEST(KXTextTreeModelSearchTest, OpensTheBranchOfEveryHit) {
    KXTextTreeModel tree("en");
    KXTextTreeParagraph *chapter = tree.createParagraph(nullptr);
    tree.appendTextEntry("Chapter");
    KXTextTreeParagraph *section = tree.createParagraph(chapter);
    tree.appendTextEntry("Section");
    KXTextTreeParagraph *other = tree.createParagraph(nullptr);
    tree.appendTextEntry("Other");
    KXTextTreeParagraph *deep = tree.createParagraph(other);
    tree.appendTextEntry("Deep");
    KXTextTreeParagraph *deeper = tree.createParagraph(deep);
    tree.appendTextEntry("Deeper");
    ASSERT_FALSE(chapter->isOpen());
    ASSERT_FALSE(other->isOpen());

    tree.search("sec", 0, tree.paragraphCount(), true);
    EXPECT_EQ(tree.hits().size(), 1u);
    EXPECT_TRUE(chapter->isOpen());
    EXPECT_FALSE(other->isOpen());

    tree.markParagraph(4);
    EXPECT_TRUE(other->isOpen());
    EXPECT_TRUE(deep->isOpen());
    EXPECT_EQ(tree.hits().back().length, 6);
    (void)section;
    (void)deeper;
}

} // namespace
