/*
 * Checks the FB2 plug-in by the file names it accepts, the record it fills from a description and
 * the binary it returns as the cover, and checks the reader that turns a genre file into tag
 * paths. Every document is a small file written into the test's scope. Records for the description
 * tests start out with old values, so a field that reading fails to replace or clear shows up in
 * the comparison.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "FB2Plugin.h"
#include "FB2TagInfoReader.h"
#include "KXFile.h"
#include "KXImage.h"
#include "KXSingleImage.h"

namespace {

// The description element is left open, so the tests pass only what goes inside it.
const char *const FB2PluginTestHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<FictionBook xmlns:l=\"http://www.w3.org/1999/xlink\"><description>";

// The second title-info, placed in the body, is a trap: if reading went on past the description,
// "late" would turn up as the title. A caller that does not need the return value of
// readDescription leaves result null.
BookRecord fb2PluginTestDescribe(FormatsScope &scope, const std::string &description,
                                 bool *result = nullptr) {
    const std::string path = scope.writeFile(
        "meta.fb2", FB2PluginTestHead + description +
                        "</description><body><title-info><book-title>late</book-title>"
                        "</title-info></body></FictionBook>");
    BookRecord book(path, "de");
    // These values must be gone after a read, even when the description has nothing to put in
    // their place.
    book.title = "old";
    book.authors = {"Old Author"};
    book.tags = {"old"};
    const bool read = FB2Plugin().readDescription(book);
    if (result != nullptr) {
        *result = read;
    }
    return book;
}

} // namespace

// The case of the extension does not matter, and a path into an archive is judged by the entry:
// a.zip:b.fb2 is accepted although the container is a zip.
TEST(FB2PluginTest, AcceptsByLowerCasedExtension) {
    FormatsScope scope;
    const FB2Plugin plugin;
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/x/a.fb2")));
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/x/A.FB2")));
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/x/a.zip:b.fb2")));
    EXPECT_FALSE(plugin.acceptsFile(KXFile("/x/a.xml")));
    EXPECT_EQ("fb2", plugin.iconName());
    EXPECT_TRUE(plugin.hasEmbeddedMetaInfo());
}

// The source title and the publisher's series carry values of their own, so taking either by
// mistake would change the title, the authors or the series.
TEST(FB2PluginTest, DescriptionTakesTitleInfoOnly) {
    FormatsScope scope;
    bool read = false;
    const BookRecord book = fb2PluginTestDescribe(
        scope,
        "<title-info><genre> sf_history </genre><genre>no_such_genre</genre>"
        "<author><first-name> Leo </first-name><last-name>Tolstoy</last-name></author>"
        "<author><middle-name>Middle</middle-name></author>"
        "<author><last-name>Last</last-name></author>"
        "<author><nickname>nick</nickname></author>"
        "<book-title>\n  War</book-title><lang>ru</lang>"
        "<sequence name=\" Cycle \" number=\" 7\"/></title-info>"
        "<src-title-info><book-title>Other</book-title><author><first-name>X</first-name>"
        "</author></src-title-info>"
        "<publish-info><sequence name=\"Publisher series\" number=\"3\"/></publish-info>",
        &read);
    EXPECT_TRUE(read);
    // The title keeps its line break and blanks, whereas genre, author names and series are
    // trimmed.
    EXPECT_EQ("\n  War", book.title);
    // The two lists run in parallel and must keep the same length. First and last name are joined
    // by one space and the last name is the sort key; an author without a last name still takes a
    // place with an empty key. The author with only a nickname is in neither list.
    EXPECT_EQ((std::vector<std::string>{"Leo Tolstoy", "Middle", "Last"}), book.authors);
    EXPECT_EQ((std::vector<std::string>{"Tolstoy", "", "Last"}), book.authorSortKeys);
    EXPECT_EQ("ru", book.language);
    EXPECT_EQ("Cycle", book.seriesTitle);
    EXPECT_EQ(7, book.seriesIndex);
    // The staged genre table knows sf_history; an unknown code is its own tag.
    ASSERT_EQ(2u, book.tags.size());
    // Looking for the slash alone shows that the code became a path of the genre table without
    // tying the test to the wording of that table.
    EXPECT_NE(std::string::npos, book.tags[0].find('/')) << book.tags[0];
    EXPECT_EQ("no_such_genre", book.tags[1]);
}

// A description without title-info still empties the fields. The second part covers a file that
// does not exist, for which the read reports false.
TEST(FB2PluginTest, DescriptionWithoutTitleInfoClearsTheRecord) {
    FormatsScope scope;
    const BookRecord book = fb2PluginTestDescribe(scope, "<document-info/>");
    EXPECT_EQ("", book.title);
    EXPECT_TRUE(book.authors.empty());
    EXPECT_TRUE(book.tags.empty());
    EXPECT_EQ("", book.language);
    EXPECT_EQ(0, book.seriesIndex);

    BookRecord missing("/no/such/book.fb2");
    EXPECT_FALSE(FB2Plugin().readDescription(missing));
}

// The coverpage gives an id, and the binary with that id becomes the cover. Binaries are not used
// as a substitute: with no coverpage image there is no cover, even if the only binary is a
// picture.
TEST(FB2PluginTest, CoverIsTheBinaryTheCoverpageNames) {
    FormatsScope scope;
    // The first case also has a line break inside the base64 text, which must not disturb
    // decoding. In the second, #a matches no binary and the cover comes from #c. An empty binary
    // gives no image, and neither does a bare "#", although a binary with an empty id is present.
    const struct {
        const char *book;
        const char *cover; // null: no cover
    } cases[] = {
        {"<description><title-info><coverpage><image l:href=\"#c\"/></coverpage></title-info>"
         "</description><body/><binary id=\"a\" content-type=\"image/png\">QUFB</binary>"
         "<binary id=\"c\" content-type=\"image/jpeg\">Q09W\nRVI=</binary>",
         "COVER"},
        {"<description><title-info><coverpage><image l:href=\"#a\"/><image l:href=\"#c\"/>"
         "</coverpage></title-info></description><body/>"
         "<binary id=\"c\" content-type=\"image/jpeg\">Q09WRVI=</binary>",
         "COVER"},
        // The binary before the coverpage is passed before the id is known.
        {"<binary id=\"c\" content-type=\"image/png\">Q09WRVI=</binary><description><title-info>"
         "<coverpage><image l:href=\"#c\"/></coverpage></title-info></description>",
         nullptr},
        {"<description><title-info><coverpage><image l:href=\"#c\"/></coverpage></title-info>"
         "</description><binary id=\"c\" content-type=\"image/png\"></binary>",
         nullptr},
        {"<description><title-info/></description><binary id=\"c\" content-type=\"image/png\">"
         "Q09WRVI=</binary>",
         nullptr},
        {"<description><title-info><coverpage><image l:href=\"#\"/></coverpage></title-info>"
         "</description><binary id=\"\" content-type=\"image/png\">Q09WRVI=</binary>",
         nullptr},
    };
    for (const auto &c : cases) {
        const std::string path =
            scope.writeFile("cover.fb2", std::string("<FictionBook xmlns:l=\"http://www.w3.org/"
                                                     "1999/xlink\">") +
                                             c.book + "</FictionBook>");
        const KXSharedPtr<KXImage> image = FB2Plugin().coverImage(BookRecord(path));
        if (c.cover == nullptr) {
            EXPECT_TRUE(image.isNull()) << c.book;
            continue;
        }
        // These are ASSERTs because the lines after them dereference the pointer, and the
        // static_cast below does no check of its own: it is valid only once isSingle has held.
        ASSERT_FALSE(image.isNull()) << c.book;
        ASSERT_TRUE(image->isSingle());
        const KXSharedPtr<std::string> data =
            static_cast<const KXSingleImage &>(*image).stringData();
        ASSERT_FALSE(data.isNull());
        EXPECT_EQ(c.cover, *data);
    }
}

// A path is the root title, a slash and the subgenre title, both in the requested language. The
// second genre has its subgenre directly inside it, without a subgenres element, and that is read
// as well.
TEST(FB2PluginTest, GenreFileGivesPathsInOneLanguage) {
    FormatsScope scope;
    const std::string path = scope.writeFile(
        "genres.xml",
        "<fbgenrestransfer><genre><root-descr lang=\"en\" genre-title=\" Science fiction \"/>"
        "<root-descr lang=\"ru\" genre-title=\"Fantastika\"/><subgenres>"
        "<subgenre value=\"sf_history\"><genre-descr lang=\"en\" title=\"History\"/>"
        "<genre-descr lang=\"ru\" title=\"Istoria\"/><genre-alt value=\"sci_history\"/></subgenre>"
        "<subgenre value=\"sf_only_en\"><genre-descr lang=\"en\" title=\"Only English\"/>"
        "</subgenre></subgenres></genre>"
        "<genre><root-descr lang=\"en\" genre-title=\"Prose\"/>"
        "<subgenre value=\"sf_history\"><genre-descr lang=\"en\" title=\"Old  times\"/></subgenre>"
        "</genre></fbgenrestransfer>");
    std::map<std::string, std::vector<std::string>> english;
    FB2TagInfoReader(english, "en").readDocumentFromFile(path);
    // A code found under two genres collects both paths in file order. The blanks around "Science
    // fiction" are trimmed, but the double blank inside "Old  times" stays.
    EXPECT_EQ((std::vector<std::string>{"Science fiction/History", "Prose/Old  times"}),
              english["sf_history"]);
    // The genre-alt code gets the path of the subgenre it stands in, and so only the first of the
    // two paths above.
    EXPECT_EQ((std::vector<std::string>{"Science fiction/History"}), english["sci_history"]);
    EXPECT_EQ((std::vector<std::string>{"Science fiction/Only English"}), english["sf_only_en"]);

    std::map<std::string, std::vector<std::string>> russian;
    FB2TagInfoReader(russian, "ru").readDocumentFromFile(path);
    EXPECT_EQ((std::vector<std::string>{"Fantastika/Istoria"}), russian["sf_history"]);
    // A subgenre without a title in the language gets no key at all. This is asked with count
    // because operator[] would itself insert an empty entry.
    EXPECT_EQ(0u, russian.count("sf_only_en"));
}
