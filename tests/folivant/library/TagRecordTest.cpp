/*
 * Checks the tag tree: finding or making tags by full name, their order, their database ids, and
 * copying a branch to another place. Tags come from static TagRecord calls that hand back the same
 * tag for the same name, so tags and ids made by one test remain visible to the next in the same
 * run. For that reason the size check compares with a count taken just before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TagRecord.h"

namespace {

// Gives a null tag a printable name, so refused names and null entries can sit in the same tables
// as real ones.
std::string tagRecordTestName(const KXSharedPtr<TagRecord> &tag) {
    return tag.isNull() ? "(null)" : tag->fullName();
}

} // namespace

TEST(TagRecordTest, FullNamesFindOrMakeTheirTags) {
    struct Case {
        const char *fullName;
        const char *want;
        unsigned level;
    };
    // Levels count from 0 at the top, so "P/Q/R" is at level 2. Spaces around a part are trimmed.
    // An empty part drops what stands before it, which makes "A//B" the top-level tag "B", and an
    // empty last part refuses the whole name.
    const Case cases[] = {
        {"P/Q/R", "P/Q/R", 2}, {" A / B ", "A/B", 1}, {"/B", "B", 0},
        {"A//B", "B", 0},      {"A/", "(null)", 0},   {"/", "(null)", 0},
        {"", "(null)", 0},     {"   ", "(null)", 0},  {"Fiction", "Fiction", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fullName);
        KXSharedPtr<TagRecord> tag = TagRecord::getTagByFullName(c.fullName);
        EXPECT_EQ(c.want, tagRecordTestName(tag));
        if (!tag.isNull()) {
            EXPECT_EQ(c.level, tag->level());
            // Looking up the tidied name must lead to the same tag, so " A / B " and "A/B" do not
            // become two tags.
            EXPECT_EQ(tag, TagRecord::getTagByFullName(c.want));
        }
    }
    // A refused name makes nothing, not even the part before the "/".
    const std::size_t before = TagRecord::topLevelTags().size();
    EXPECT_TRUE(TagRecord::getTagByFullName("Nowhere/").isNull());
    EXPECT_EQ(before, TagRecord::topLevelTags().size());
    EXPECT_TRUE(TagRecord::getTag("", KXSharedPtr<TagRecord>(), 0).isNull());
    EXPECT_EQ("fiction", TagRecord::getTagByFullName("fiction")->name());
    // Names are case-sensitive: "fiction" and "Fiction" are separate tags.
    EXPECT_NE(TagRecord::getTagByFullName("fiction"), TagRecord::getTagByFullName("Fiction"));
}

TEST(TagRecordTest, OrderIsDepthFirstWithSiblingsByName) {
    std::vector<KXSharedPtr<TagRecord>> tags;
    for (const char *name : {"a", "B", "Order A B", "Order A/Z", "Order A"}) {
        tags.push_back(TagRecord::getTagByFullName(name));
    }
    tags.push_back(KXSharedPtr<TagRecord>());
    std::sort(tags.begin(), tags.end(), TagComparator());
    std::vector<std::string> names;
    for (const auto &tag : tags) {
        names.push_back(tagRecordTestName(tag));
    }
    // Comparing full names as text would put "Order A B" before "Order A/Z", because a space sorts
    // before a slash. The tree order keeps a child right behind its parent. Capitals come first,
    // so "B" precedes "a".
    const std::vector<std::string> want = {"(null)", "B", "Order A", "Order A/Z", "Order A B", "a"};
    EXPECT_EQ(want, names);
    const KXSharedPtr<TagRecord> p = TagRecord::getTagByFullName("P");
    EXPECT_TRUE(p->isAncestorOf(TagRecord::getTagByFullName("P/Q/R")));
    const KXSharedPtr<TagRecord> pq = TagRecord::getTagByFullName("P/Q");
    // A tag is not its own ancestor, so code that means "this tag or below" has to test for
    // equality as well.
    EXPECT_FALSE(pq->isAncestorOf(pq));
    EXPECT_FALSE(pq->isAncestorOf(p));
    EXPECT_FALSE(pq->isAncestorOf(TagRecord::getTagByFullName("P/S")));
}

TEST(TagRecordTest, IdsAreGivenOnceAndCanBeWithdrawn) {
    KXSharedPtr<TagRecord> made = TagRecord::getTag("Ids made", KXSharedPtr<TagRecord>(), 9007);
    EXPECT_EQ(made, TagRecord::getTagById(9007));
    // The tag already exists with id 9007, so the new id is ignored and 9008 is not registered for
    // it.
    EXPECT_EQ(9007, TagRecord::getTag("Ids made", KXSharedPtr<TagRecord>(), 9008)->id());
    EXPECT_TRUE(TagRecord::getTagById(9008).isNull());

    KXSharedPtr<TagRecord> later = TagRecord::getTagByFullName("Ids later");
    EXPECT_EQ(0, later->id());
    TagRecord::setTagId(later, 9010);
    // The first id given stays; a second setTagId changes neither the tag nor the lookup by id.
    TagRecord::setTagId(later, 9011);
    EXPECT_EQ(9010, later->id());
    EXPECT_TRUE(TagRecord::getTagById(9011).isNull());
    // Withdrawing clears both sides, the id on the tag and the entry that finds the tag by id; the
    // tag itself lives on with id 0.
    TagRecord::withdrawTagId(later, 9010);
    EXPECT_EQ(0, later->id());
    EXPECT_TRUE(TagRecord::getTagById(9010).isNull());
}

TEST(TagRecordTest, CounterpartsFollowTheSubTree) {
    const KXSharedPtr<TagRecord> from = TagRecord::getTagByFullName("Clone src");
    const KXSharedPtr<TagRecord> deep = TagRecord::getTagByFullName("Clone src/x/y");
    const KXSharedPtr<TagRecord> to = TagRecord::getTagByFullName("Clone dst/new");
    // The path below from, here "x/y", is rebuilt under to. The source itself and tags outside its
    // branch have no such path and give null, so a caller must handle the source tag separately.
    EXPECT_EQ("Clone dst/new/x/y", tagRecordTestName(TagRecord::cloneSubTree(deep, from, to)));
    EXPECT_TRUE(TagRecord::cloneSubTree(from, from, to).isNull());
    EXPECT_TRUE(
        TagRecord::cloneSubTree(TagRecord::getTagByFullName("Elsewhere"), from, to).isNull());
    std::vector<std::string> names = {"first"};
    TagRecord::collectTagNames(names);
    EXPECT_EQ("first", names[0]);
    // collectTagNames appends to what the vector holds, so the order is checked from the second
    // entry on.
    EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end()));
}
