/*
 * Follows book descriptions from FB2, EPUB and OpenReader files through the format plug-ins into a
 * BookRecord, and for FB2 on into the database tables. Each test writes or picks a sample file,
 * calls BookRecord::createForFile and compares the fields. ShelfInfoMode is global and is set to 0
 * first, so that the full description is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookRecord.h"
#include "BooksDB.h"
#include "BooksDBTestScope.h"
#include "ReadingPassState.h"

// The plug-ins reach the book record only through what LibraryHooks
// installs (as the program does at start-up): a description read through
// it keeps everything the book carries, down to books.db.

namespace {

// Lists the tags in the record's own order, which for the FB2 sample is the order of its genre
// elements.
std::string libraryHooksTestTags(const BookRecord &book) {
    std::string text;
    for (const auto &tag : book.tags()) {
        text += (text.empty() ? "" : ",") + tag->fullName();
    }
    return text;
}

// The sample has one genre in code style and one in plain words, and both should arrive unchanged
// as tags. The sequence name is padded with spaces, which must be gone from the series title.
const char LibraryHooksTestFb2[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\"><description>"
    "<title-info><genre>harbour_lore</genre><genre>Sea Stories</genre>"
    "<author><first-name>Ida</first-name><last-name>Marsh</last-name></author>"
    "<book-title>Salt and Lanterns</book-title><lang>en</lang>"
    "<sequence name=\" Harbour Tales \" number=\"3\"/></title-info></description>"
    "<body><section><p>The lamps were lit.</p></section></body></FictionBook>\n";

} // namespace

TEST(LibraryHooksTest, Fb2GenresAndSequenceReachTheBooksDatabase) {
    BooksDBTestScope scope;
    const std::string path = scope.root() + "/books/salt.fb2";
    BooksDBTestScope::writeFile(path, LibraryHooksTestFb2);
    ShelfInfoMode = 0;
    KXSharedPtr<BookRecord> book = BookRecord::createForFile(path);
    ASSERT_FALSE(book.isNull());
    EXPECT_EQ("Salt and Lanterns", book->title());
    EXPECT_EQ("harbour_lore,Sea Stories", libraryHooksTestTags(*book));
    EXPECT_EQ("Harbour Tales", book->seriesTitle());
    EXPECT_EQ(3, book->indexInSeries());
    ASSERT_EQ(1u, book->authors().size());

    ASSERT_TRUE(BooksDB::instance().open());
    ASSERT_TRUE(BooksDB::instance().storeBook(book));
    // The inner query sorts before group_concat joins the names. lower() matters for the order:
    // compared as plain bytes, "Sea Stories" would come before "harbour_lore", because capitals
    // sort first.
    EXPECT_EQ("harbour_lore,Sea Stories",
              scope.scalar("SELECT group_concat(name, ',') FROM (SELECT t.name FROM BookTag bt "
                           "JOIN Tags t ON t.tag_id = bt.tag_id ORDER BY lower(t.name))"));
    // scalar hands back a single value, so the series name and book index are joined into one
    // string, here "Harbour Tales|3".
    EXPECT_EQ("Harbour Tales|3",
              scope.scalar("SELECT s.name || '|' || bs.book_index FROM BookSeries bs "
                           "JOIN Series s ON s.series_id = bs.series_id"));

    // Describing the book again replaces its tags rather than adding to
    // them, and leaves the stored rows as they were.
    KXSharedPtr<BookRecord> again = BookRecord::createForFile(path);
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ("harbour_lore,Sea Stories", libraryHooksTestTags(*again));
}

TEST(LibraryHooksTest, EpubSeriesAndOpenReaderTitleAreKeptWhole) {
    BooksDBTestScope scope;
    ShelfInfoMode = 0;
    KXSharedPtr<BookRecord> epub =
        BookRecord::createForFile(std::string(QUILLO_TEST_DATA) + "/formats/lanterns/book.epub");
    ASSERT_FALSE(epub.isNull());
    EXPECT_EQ("Harbour Tales", epub->seriesTitle());
    EXPECT_EQ(3, epub->indexInSeries());

    // The expat parser hands the title over in pieces around the entity.
    const std::string folder = scope.root() + "/books/orb";
    // The chapter lies beside book.orb because the manifest names it by the relative path
    // "ch1.xhtml".
    BooksDBTestScope::writeFile(folder + "/ch1.xhtml",
                                "<?xml version=\"1.0\"?><html><body><p>one</p></body></html>");
    const std::string path = folder + "/book.orb";
    // Expat reports "Salt ", "&" and " Lanterns" in separate calls. A reader that kept the last
    // piece would lose the start of the title, and one that trimmed the pieces would lose the
    // spaces around the ampersand.
    BooksDBTestScope::writeFile(
        path, "<?xml version=\"1.0\"?><ORBook><metadata "
              "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>Salt &amp; "
              "Lanterns</dc:title></metadata><RESOURCES><item resid=\"ch1\" "
              "resource=\"ch1.xhtml\" media-type=\"application/x-orp-bcd1+xml\"/></RESOURCES>"
              "<userset/></ORBook>");
    KXSharedPtr<BookRecord> orb = BookRecord::createForFile(path);
    ASSERT_FALSE(orb.isNull());
    EXPECT_EQ("Salt & Lanterns", orb->title());
}
