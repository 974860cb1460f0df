/*
 * Checks a book record on its own: its tag and author lists, its sort order, its language rule,
 * and the ways it is filled from a file or from old options. Most tests build a record with
 * BookRecord::create, change it and compare the lists as text. The file tests also depend on the
 * globals ShelfInfoMode, ShelfInfoKind and EncodingChangedFlag, which outlive a test, so they are
 * set before use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookRecord.h"
#include "BooksDBTestScope.h"
#include "FormatPluginRegistry.h"
#include "KXStringOption.h"
#include "LegacyBookOptions.h"
#include "ReadingPassState.h"

namespace {

// Makes a record in memory with the given tags in the given order; the path need not exist, since
// create is handed the values and no file is written.
KXSharedPtr<BookRecord> bookRecordTestBook(const std::vector<std::string> &tags) {
    KXSharedPtr<BookRecord> book = BookRecord::create("/b/x.txt", 0, "auto", "", "x");
    for (const std::string &tag : tags) {
        book->addTagByName(tag);
    }
    return book;
}

// Joins the full tag names with commas in list order, so the expectations check the order as well
// as the content.
std::string bookRecordTestTags(const BookRecord &book) {
    std::string text;
    for (const auto &tag : book.tags()) {
        text += (text.empty() ? "" : ",") + tag->fullName();
    }
    return text;
}

} // namespace

TEST(BookRecordTest, CloneAndRenameSideBySide) {
    struct Case {
        std::vector<std::string> tags;
        bool subTags;
        bool rename;
        bool changed;
        const char *after;
    };
    // A clone appends the new tag at the end, while a rename puts it in the old one's place:
    // "Ed/src,Poetry" becomes "Ed/src,Poetry,Ed/dst" or "Ed/dst,Poetry". If the target is already
    // there, a clone changes nothing and a rename just drops the source, which does count as a
    // change. Without subTags, "Ed/src/a" is left alone.
    const Case cases[] = {
        {{"Poetry"}, false, false, false, "Poetry"},
        {{"Poetry"}, false, true, false, "Poetry"},
        {{"Ed/src", "Poetry"}, false, false, true, "Ed/src,Poetry,Ed/dst"},
        {{"Ed/src", "Poetry"}, false, true, true, "Ed/dst,Poetry"},
        {{"Ed/src", "Ed/dst"}, false, false, false, "Ed/src,Ed/dst"},
        {{"Ed/src", "Ed/dst"}, false, true, true, "Ed/dst"},
        {{"Ed/src/a"}, false, false, false, "Ed/src/a"},
        {{"Ed/src/a"}, false, true, false, "Ed/src/a"},
        {{"Ed/src", "Ed/src/a/b", "Poetry"},
         true,
         false,
         true,
         "Ed/src,Ed/src/a/b,Poetry,Ed/dst,Ed/dst/a/b"},
        {{"Ed/src", "Ed/src/a/b", "Poetry"}, true, true, true, "Ed/dst,Ed/dst/a/b,Poetry"},
        {{"Ed/src/a", "Ed/dst/a"}, true, true, true, "Ed/dst/a"},
        {{"Poetry"}, true, false, false, "Poetry"},
    };
    const KXSharedPtr<TagRecord> from = TagRecord::getTagByFullName("Ed/src");
    const KXSharedPtr<TagRecord> to = TagRecord::getTagByFullName("Ed/dst");
    for (const Case &c : cases) {
        KXSharedPtr<BookRecord> book = bookRecordTestBook(c.tags);
        SCOPED_TRACE(bookRecordTestTags(*book) + (c.subTags ? " sub" : "") +
                     (c.rename ? " rename" : " clone"));
        const bool changed =
            c.rename ? book->renameTag(from, to, c.subTags) : book->cloneTag(from, to, c.subTags);
        // The returned flag is checked beside the list, as it must be false exactly in the cases
        // where the tags stay as they were.
        EXPECT_EQ(c.changed, changed);
        EXPECT_EQ(c.after, bookRecordTestTags(*book));
    }
}

TEST(BookRecordTest, TagsAndAuthorsKeepTheirLists) {
    KXSharedPtr<BookRecord> book = bookRecordTestBook({"Fiction/Fantasy", "Poetry"});
    EXPECT_FALSE(book->addTagByName("Poetry"));
    EXPECT_FALSE(book->addTagByName("  "));
    EXPECT_FALSE(book->addTag(KXSharedPtr<TagRecord>()));
    const KXSharedPtr<TagRecord> fiction = TagRecord::getTagByFullName("Fiction");
    // The book carries "Fiction/Fantasy" but not "Fiction", so the exact removal finds nothing;
    // with sub-tags included the same call removes the child.
    EXPECT_FALSE(book->removeTag(fiction, false));
    EXPECT_TRUE(book->removeTag(fiction, true));
    EXPECT_EQ("Poetry", bookRecordTestTags(*book));

    const KXSharedPtr<AuthorRecord> ivo = AuthorRecord::getAuthor("Ivo Marten", "");
    const KXSharedPtr<AuthorRecord> ulla = AuthorRecord::getAuthor("Ulla Berg", "");
    book->addAuthor(ivo);
    book->addAuthor(ivo);
    EXPECT_TRUE(book->replaceAuthor(ivo, ulla));
    // addAuthor took Ivo twice, and replaceAuthor changed the first entry only, so the second is
    // still there.
    EXPECT_EQ((std::vector<KXSharedPtr<AuthorRecord>>{ulla, ivo}), book->authors());
    EXPECT_FALSE(book->replaceAuthor(AuthorRecord::getAuthor("B. Arlen", ""), ulla));
    // A null replacement removes the author instead of leaving an empty entry in the list.
    EXPECT_TRUE(book->replaceAuthor(ulla, KXSharedPtr<AuthorRecord>()));
    EXPECT_EQ((std::vector<KXSharedPtr<AuthorRecord>>{ivo}), book->authors());
}

TEST(BookRecordTest, SeriesOrderPutsLooseBooksWhereTheirTitlesStand) {
    auto book = [](const char *title, const char *series, int index) {
        KXSharedPtr<BookRecord> b =
            BookRecord::create(std::string("/b/") + title, 0, "", "", title);
        b->setSeries(series, index);
        return b;
    };
    // The books start out of order. Index 10 for "Ten" and 2 for "Two" make a numeric comparison
    // visible, since comparing titles, or the numbers as text, would put "Ten" first.
    std::vector<KXSharedPtr<BookRecord>> books = {
        book("Islands one", "Islands", 1), book("Harbour", "", 0), book("Ten", "Harbour", 10),
        book("Two", "Harbour", 2), book("Abbey", "", 0)};
    std::sort(books.begin(), books.end(), BookBySeriesComparator());
    std::vector<std::string> titles;
    for (const auto &b : books) {
        titles.push_back(b->title());
    }
    // A loose book is placed by its title against the series titles, so "Abbey" precedes the
    // Harbour series. The loose "Harbour" ties with that series name and comes after its volumes.
    EXPECT_EQ((std::vector<std::string>{"Abbey", "Two", "Ten", "Harbour", "Islands one"}), titles);
}

TEST(BookRecordTest, KnownLanguageIsNotReplacedByAnUnknownOne) {
    BooksDBTestScope scope;
    struct Case {
        const char *first;
        const char *second;
        const char *want;
    };
    // "xx" and "yy" stand for codes the engine does not know. A known "ru" gives way to a known
    // "de" but not to "xx" or an empty value, whereas an unknown "xx" can be replaced by either.
    const Case cases[] = {
        {"", "xx", "xx"},   {"ru", "xx", "ru"}, {"ru", "", "ru"},
        {"ru", "de", "de"}, {"xx", "yy", "yy"}, {"xx", "", ""},
    };
    for (const Case &c : cases) {
        KXSharedPtr<BookRecord> book = BookRecord::create("/b/l.txt", 0, "", c.first, "");
        book->setLanguage(c.second);
        EXPECT_EQ(c.want, book->language()) << c.first << " then " << c.second;
    }
    // The flag is global and is cleared first, so the 1 below must come from this call. It is
    // raised even though the encoding was empty before and is empty after.
    EncodingChangedFlag = 0;
    BookRecord::create("/b/l.txt", 0, "", "", "")->setEncoding("");
    EXPECT_EQ(1, EncodingChangedFlag);
}

TEST(BookRecordTest, RecordForAFileFillsWhatThePluginLeft) {
    BooksDBTestScope scope;
    const std::string path = scope.root() + "/books/Winter Tales.txt";
    BooksDBTestScope::writeFile(path, "A winter tale, told by the fire.\n");
    ShelfInfoMode = 0;
    KXSharedPtr<BookRecord> book = BookRecord::createForFile(path);
    ASSERT_FALSE(book.isNull());
    // The text has no title of its own, so the file name without its extension is used.
    EXPECT_EQ("Winter Tales", book->title());
    EXPECT_FALSE(book->encoding().empty());
    EXPECT_FALSE(book->language().empty());
    // A freshly described record has id 0, as nothing has been stored in the database yet.
    EXPECT_EQ(0, book->id());
    // An unknown extension gives a null record, so callers must check the result before using it.
    EXPECT_TRUE(BookRecord::createForFile(scope.root() + "/books/none.unknownformat").isNull());

    ShelfInfoMode = 1;
    ShelfInfoKind = 2;
    KXSharedPtr<BookRecord> cover = BookRecord::createForFile(path);
    // Both globals are put back before the assertions, because a failing ASSERT leaves the test at
    // once and would hand the changed values to later tests.
    ShelfInfoMode = 0;
    ShelfInfoKind = 0;
    ASSERT_FALSE(cover.isNull());
    // In this mode the title and encoding stay empty; the gaps are not filled from the file name
    // or the text as they were above.
    EXPECT_EQ("", cover->title());
    EXPECT_EQ("", cover->encoding());
}

TEST(BookRecordTest, LegacyOptionsGiveARecord) {
    BooksDBTestScope scope;
    const std::string path = "/legacy/book.fb2";
    // The tag list mixes an empty entry, a repeat and a padded repeat, and two tags should come
    // out. Series number 150 lies above the limit and is read back as 100. No language is stored,
    // so the default language option supplies it.
    const std::string stored[][2] = {{"TagList", "Fiction/Fantasy,Poetry,,Poetry, Poetry "},
                                     {"AuthorDisplayName", "Ivo Marten, Ulla Berg"},
                                     {"Title", "Old"},
                                     {"Number in seq", "150"},
                                     {"Sequence", "Harbour"}};
    for (const auto &option : stored) {
        // Each option is written under the group "books" with the book path as its section, which
        // is where the loader looks for it.
        KXStringOption("books", path, option[0], "").setValue(option[1]);
    }
    KXSharedPtr<BookRecord> book = BookRecord::loadFromLegacyOptions(path);
    EXPECT_EQ("Old", book->title());
    EXPECT_EQ("Fiction/Fantasy,Poetry", bookRecordTestTags(*book));
    ASSERT_EQ(2u, book->authors().size());
    EXPECT_EQ("berg", book->authors()[1]->sortKey());
    EXPECT_EQ(100, book->indexInSeries());
    EXPECT_EQ(FormatPluginRegistry::instance().defaultLanguageOption.value(), book->language());
    // A record can be loaded from these options even though they do not count as a complete set,
    // so the two answers must not be taken for one another.
    EXPECT_FALSE(LegacyBookOptions(path).isComplete());
}
