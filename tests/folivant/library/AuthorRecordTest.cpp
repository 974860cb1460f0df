/*
 * Checks how author names and sort keys are tidied and how authors are ordered. Name and key pairs
 * go through AuthorRecord::getAuthor, and the tidied pair is fed back in to show that it leads to
 * an equal pointer. The second test sorts such pointers with AuthorComparator, an empty one among
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AuthorRecord.h"
#include "BooksDBTestScope.h"

TEST(AuthorRecordTest, NamesAndKeysAreNormalised) {
    // Keys are lower-cased through the engine's Unicode table.
    BooksDBTestScope scope;
    struct Case {
        const char *name;
        const char *key;
        const char *wantName;
        const char *wantKey;
    };
    // With no key given, the last word becomes the key and just the gap before it shrinks, so
    // "Ulla  Maria  Berg" keeps its first double space. A name with a comma after the surname
    // takes the part before it, while ",Kallis" keeps its comma in the key. A given key leaves the
    // spacing inside the name alone.
    const Case cases[] = {
        {"Ivo Marten", "", "Ivo Marten", "marten"},
        {"Marten, Ivo", "", "Marten, Ivo", "marten"},
        {" Ivo   Marten ", "", "Ivo Marten", "marten"},
        {"Ulla  Maria  Berg", "", "Ulla  Maria Berg", "berg"},
        {"Ivo   Marten", "Marten", "Ivo   Marten", "marten"},
        {"Kallis", "", "Kallis", "kallis"},
        {",Kallis", "", ",Kallis", ",kallis"},
        {"Ivo Marten", " MARTEN ", "Ivo Marten", "marten"},
        {"Ана Бела", "", "Ана Бела", "бела"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KXSharedPtr<AuthorRecord> author = AuthorRecord::getAuthor(c.name, c.key);
        ASSERT_FALSE(author.isNull());
        EXPECT_EQ(c.wantName, author->displayName());
        EXPECT_EQ(c.wantKey, author->sortKey());
        EXPECT_EQ(author, AuthorRecord::getAuthor(c.wantName, c.wantKey));
    }
    EXPECT_EQ(AuthorRecord::getAuthor("Ivo Marten", ""),
              AuthorRecord::getAuthor(" Ivo   Marten ", ""));
    EXPECT_NE(AuthorRecord::getAuthor("Ivo Marten", ""),
              AuthorRecord::getAuthor("Marten, Ivo", ""));
    EXPECT_TRUE(AuthorRecord::getAuthor("  ", "key").isNull());
    EXPECT_TRUE(AuthorRecord::getAuthor("", "").isNull());
}

TEST(AuthorRecordTest, AuthorsSortByKeyThenNameWithNullFirst) {
    std::vector<KXSharedPtr<AuthorRecord>> authors = {
        AuthorRecord::getAuthor("Marten, Ivo", ""), AuthorRecord::getAuthor("Ivo Marten", ""),
        KXSharedPtr<AuthorRecord>(), AuthorRecord::getAuthor("B. Arlen", "")};
    // Both Marten entries have the key "marten", so the display name decides: "Ivo Marten" comes
    // before "Marten, Ivo".
    std::sort(authors.begin(), authors.end(), AuthorComparator());
    ASSERT_TRUE(authors[0].isNull());
    EXPECT_EQ("B. Arlen", authors[1]->displayName());
    EXPECT_EQ("Ivo Marten", authors[2]->displayName());
    EXPECT_EQ("Marten, Ivo", authors[3]->displayName());
    // std::sort needs a strict order, so two null authors must not count as less than one another.
    AuthorComparator less;
    EXPECT_FALSE(less(KXSharedPtr<AuthorRecord>(), KXSharedPtr<AuthorRecord>()));
}
