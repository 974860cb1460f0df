/*
 * Checks which entries of an OPF package the metadata reader takes into a book record, how it
 * tidies titles, authors and language codes, and what a failed read leaves behind. Apart from the
 * missing-file test, the tests share one helper that writes a package to disk, fills a record with
 * stale values and runs the reader over it. An expected value therefore shows whether a field was
 * replaced, cleared or left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "OEBMetaInfoReader.h"
#include "OEBTestBook.h"
#include "ReadingPassState.h"

namespace {

// Calls within one scope rewrite the same content.opf, so each package has to be read before the
// next is written. The result pointer may be null when only the record matters.
BookRecord oebMetaInfoReaderTestRead(FormatsScope &scope, const std::string &package,
                                     bool *result = nullptr) {
    const std::string path = scope.writeFile("content.opf", package);
    BookRecord book(path);
    // Stale values tell clearing from keeping: a package without a title leaves "" here, while one
    // without series entries leaves "Kept".
    book.title = "old";
    book.authors = {"Old"};
    book.tags = {"old"};
    book.seriesTitle = "Kept";
    book.seriesIndex = 4;
    const bool read = OEBMetaInfoReader(book).readMetaInfo(path);
    if (result != nullptr) {
        *result = read;
    }
    return book;
}

} // namespace

TEST(OEBMetaInfoReaderTest, DublinCoreFieldsOfAnOpf2Package) {
    FormatsScope scope;
    bool result = false;
    const BookRecord book = oebMetaInfoReaderTestRead(
        scope,
        oebTestPackage(
            "<dc:title>First</dc:title><dc:title>  The Title </dc:title><dc:title> </dc:title>"
            "<dc:creator opf:role=\"aut\">Role Prefixed</dc:creator>"
            "<dc:creator role=\"aut\">Ann Author</dc:creator>"
            "<dc:creator role=\"edt\">An Editor</dc:creator>"
            "<dc:subject>Fiction</dc:subject><dc:subject>Sea</dc:subject>"
            "<dc:language>en-US</dc:language><title>unprefixed</title>"
            "<meta name=\"calibre:series_index\" content=\"3.5\"/>"
            "<meta name=\"calibre:series\" content=\"Sea Tales\"/>"
            "<meta name=\"other:series\" content=\"Ignored\"/>",
            "", "", ""),
        &result);
    EXPECT_TRUE(result);
    // The last title with text wins, trimmed. The blank third one does not wipe out the second,
    // and the unprefixed title is not counted.
    EXPECT_EQ("The Title", book.title);
    // Only a plain role attribute counts. One creator with role "aut" is enough to drop those
    // without it, and opf:role="aut" is treated as no role at all.
    EXPECT_EQ((std::vector<std::string>{"Ann Author"}), book.authors);
    EXPECT_EQ((std::vector<std::string>{"Fiction", "Sea"}), book.tags);
    EXPECT_EQ("en", book.language);
    EXPECT_EQ("Sea Tales", book.seriesTitle);
    // The fraction is cut off, so 3.5 gives 3.
    EXPECT_EQ(3, book.seriesIndex);
}

TEST(OEBMetaInfoReaderTest, CreatorsLanguagesAndOeb1Packages) {
    FormatsScope scope;
    // Without a plain "aut" role every creator is kept. Language codes lose their region (pt_BR to
    // pt) and cz becomes cs. Title text ends at the first closing tag inside it, so T<b>itl</b>e
    // gives "Titl". The prefix must be dc in lower case, and a title ahead of the metadata element
    // is ignored.
    const struct {
        std::string package;
        std::string title;
        std::vector<std::string> authors;
        std::string language;
    } cases[] = {
        {oebTestPackage("<dc:creator>One</dc:creator><dc:creator opf:role=\"aut\">Two</dc:creator>"
                        "<dc:language>pt_BR</dc:language>",
                        "", ""),
         "",
         {"One", "Two"},
         "pt"},
        {oebTestPackage("<dc:language>cz</dc:language><dc:title>T<b>itl</b>e</dc:title>", "", ""),
         "Titl",
         {},
         "cs"},
        // OEB 1.x: dc-metadata inside metadata, capitalised element names;
        // reading stops at the end of dc-metadata.
        {"<package><metadata><dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.0/\">"
         "<dc:Title>Old Book</dc:Title><dc:Creator>Old Writer</dc:Creator></dc-metadata>"
         "<dc:Title "
         "xmlns:dc=\"http://purl.org/dc/elements/1.0/\">Late</dc:Title></metadata></package>",
         "Old Book",
         {"Old Writer"},
         ""},
        {"<package><metadata "
         "xmlns:DC=\"http://purl.org/dc/elements/1.1/\"><DC:Title>Upper</DC:Title>"
         "</metadata></package>",
         "",
         {},
         ""},
        {"<package><dc:title xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Before</dc:title>"
         "<opf:metadata xmlns:opf=\"http://www.idpf.org/2007/opf\" "
         "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>After</dc:title></opf:metadata>"
         "</package>",
         "After",
         {},
         ""},
    };
    for (const auto &c : cases) {
        const BookRecord book = oebMetaInfoReaderTestRead(scope, c.package);
        EXPECT_EQ(c.title, book.title) << c.package;
        EXPECT_EQ(c.authors, book.authors) << c.package;
        EXPECT_EQ(c.language, book.language) << c.package;
        EXPECT_EQ("Kept", book.seriesTitle);
    }
}

TEST(OEBMetaInfoReaderTest, AnAuthorNamedAgainIsOneAuthorAndTheListIsBounded) {
    FormatsScope scope;
    std::string many;
    std::vector<std::string> firstThousand;
    for (int i = 0; i < 1500; ++i) {
        many += "<dc:creator>Writer " + std::to_string(i) + "</dc:creator>";
        if (i < 1000) {
            firstThousand.push_back("Writer " + std::to_string(i));
        }
    }
    // Names are compared after trimming, so " Ann " repeats "Ann" and the first position stays. In
    // the second case Bob drops out because others carry the "aut" role. The third offers 1500
    // different names, of which the first 1000 are kept.
    const struct {
        std::string metadata;
        std::vector<std::string> authors;
    } cases[] = {
        {"<dc:creator>Ann</dc:creator><dc:creator>Bob</dc:creator><dc:creator> Ann </dc:creator>",
         {"Ann", "Bob"}},
        {"<dc:creator role=\"aut\">Ann</dc:creator><dc:creator>Bob</dc:creator>"
         "<dc:creator role=\"aut\">Ann</dc:creator><dc:creator role=\"aut\">Cy</dc:creator>",
         {"Ann", "Cy"}},
        {many, firstThousand},
    };
    for (const auto &c : cases) {
        const BookRecord book =
            oebMetaInfoReaderTestRead(scope, oebTestPackage(c.metadata, "", ""));
        // The cut keeps a failure message readable for the case with 1500 creators.
        EXPECT_EQ(c.authors, book.authors) << c.metadata.substr(0, 200);
    }
}

TEST(OEBMetaInfoReaderTest, MissingPackageFailsAndFlagsTheError) {
    FormatsScope scope;
    BookRecord book("/no/such.opf");
    book.title = "old";
    EXPECT_FALSE(OEBMetaInfoReader(book).readMetaInfo("/no/such.opf"));
    // The old title is gone even though nothing could be read, so a failed read does not preserve
    // the record.
    EXPECT_EQ("", book.title);
    EXPECT_EQ(1, BookInfoReadError);
}
