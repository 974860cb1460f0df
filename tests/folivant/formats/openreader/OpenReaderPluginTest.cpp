/*
 * Runs the OpenReader plugin over a small book whose description file lists its documents and
 * pictures as resources and arranges them in a user set. One helper builds the description,
 * another writes the documents beside it, reads the book through a BookModel and returns a summary
 * of main text, footnotes, images and contents. Tests then vary only the spine, cover or pointers.
 * The description test calls the plugin directly and needs no documents, as only the metadata is
 * read there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../XmlBookTestSupport.h"
#include "BookModel.h"
#include "KXFile.h"
#include "KXTextModel.h"
#include "OpenReaderPlugin.h"

namespace {

// The body goes in unescaped and must be well-formed. Without a head, these pages link no style
// sheet.
std::string openReaderPluginTestDocument(const std::string &body) {
    return "<?xml version=\"1.0\"?><html><body>" + body + "</body></html>";
}

// A description: metadata, resources and the user set.
std::string openReaderPluginTestDescription(const std::string &userset,
                                            const std::string &metadata = "") {
    // The resources mix odd entries with good ones: capitalised element names, an HTML twin of
    // ch1, a picture outside the book's folder and an item without an id. As they are in every
    // book built here, each test also shows that they do no harm.
    return "<?xml version=\"1.0\"?><ORBook><metadata "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">" +
           metadata +
           "</metadata><RESOURCES>"
           "<Item resid=\"ch1\" resource=\"ch1.xhtml\" media-type=\"application/x-orp-bcd1+xml\"/>"
           "<item resid=\"ch2\" resource=\"ch2.xhtml\" media-type=\"application/x-orp-bcd1+xml\"/>"
           "<item resid=\"Note\" resource=\"note.xhtml\" "
           "media-type=\"application/x-orp-bcd1+xml\"/>"
           "<item resid=\"aside\" resource=\"aside.xhtml\" "
           "media-type=\"application/x-orp-bcd1+xml\"/>"
           "<item resid=\"html\" resource=\"ch1.xhtml\" media-type=\"text/html\"/>"
           "<item resid=\"pic\" resource=\"pic.png\" media-type=\"image/png\"/>"
           "<item resid=\"far\" resource=\"../../far.png\" media-type=\"image/png\"/>"
           "<item resource=\"no-id.xhtml\"/></RESOURCES><userset>" +
           userset + "</userset></ORBook>";
}

// Gives a summary and not the model, which ends with this call. The files are written before the
// model is made because its constructor reads them.
XmlBookSummary openReaderPluginTestRead(FormatsScope &scope, const std::string &userset) {
    scope.writeFile("ch1.xhtml", openReaderPluginTestDocument("<p>one</p><p id=\"s\">two</p>"));
    scope.writeFile("ch2.xhtml", openReaderPluginTestDocument("<p>three</p>"));
    scope.writeFile("note.xhtml", openReaderPluginTestDocument("<p>note</p>"));
    scope.writeFile("aside.xhtml", openReaderPluginTestDocument("<p>aside</p>"));
    const std::string path = scope.writeFile("book.orb", openReaderPluginTestDescription(userset));
    // Reading progress is global, and the contents test reads book.orb several times under one
    // path.
    resetReadingState();
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord(path)));
    return xmlBookSummary(model);
}

} // namespace

TEST(OpenReaderPluginTest, SpineCoverFootnotesAndImages) {
    FormatsScope scope;
    const XmlBookSummary book = openReaderPluginTestRead(
        scope, "<spine residrefs=\"  ch1   ch2 \"/><cover residrefs=\"pic\"/>");
    // The cover opens the text as paragraph 0. Extra blanks in residrefs only separate ids, and no
    // "5:" entry is put between the two documents.
    EXPECT_EQ((std::vector<std::string>{"0:[0+][10+]<pic>[10-]", "0:[0+]one", "0:[0+]two",
                                        "0:[0+]three"}),
              book.main);
    // Byte order of the ids; each document's kind is taken off again.
    EXPECT_EQ((std::vector<std::string>{"Note=0:[0+][0+]note|", "aside=0:[0+][0+]aside|"}),
              book.footnotes);
    // A picture outside the book's folder is not registered.
    EXPECT_EQ((std::vector<std::string>{"pic"}), book.images);
}

TEST(OpenReaderPluginTest, ContentsFromPointersWithLevels) {
    FormatsScope scope;
    // With no cover, "one" is paragraph 0, "two" is 1 and "three" is 2. An entry goes at most one
    // level below the one before it: level 3 right after level 1 is indented once, the same as the
    // level 2 that follows. A pointer to a footnote document or without a level is dropped. A
    // first entry of level 2 still lands at the top.
    const struct {
        const char *pointers;
        std::vector<std::string> contents;
    } cases[] = {
        {"<pointer elemrefs=\"ch1\" level=\"1\"><title>A</title></pointer>"
         "<pointer elemrefs=\"ch1#s\" level=\"3\"><title>B<b>b</b></title></pointer>"
         "<pointer elemrefs=\"ch2\" level=\"2\"><title>C</title></pointer>"
         "<pointer elemrefs=\"ch2\" level=\"1\"><title>D</title></pointer>"
         "<pointer elemrefs=\"Note\" level=\"1\"><title>footnote</title></pointer>"
         "<pointer elemrefs=\"ch2\"><title>no level</title></pointer>",
         {"A -> 0", "  Bb -> 1", "  C -> 2", "D -> 2"}},
        {"<pointer elemrefs=\"ch1\" level=\"2\"><title>first</title></pointer>", {"first -> 0"}},
        // Levels of 0 or less count as the top level, so later entries
        // still nest and none stays open.
        {"<pointer elemrefs=\"ch1\" level=\"0\"><title>zero</title></pointer>"
         "<pointer elemrefs=\"ch1#s\" level=\"2\"><title>child</title></pointer>"
         "<pointer elemrefs=\"ch2\" level=\"-3\"><title>minus</title></pointer>"
         "<pointer elemrefs=\"ch2\" level=\"2\"><title>child2</title></pointer>",
         {"zero -> 0", "  child -> 1", "minus -> 2", "  child2 -> 2"}},
    };
    for (const auto &c : cases) {
        const XmlBookSummary book = openReaderPluginTestRead(
            scope, std::string("<spine residrefs=\"ch1 ch2\"/><primarynav>") + c.pointers +
                       "</primarynav>");
        EXPECT_EQ(c.contents, book.contents) << c.pointers;
    }
}

TEST(OpenReaderPluginTest, DescriptionReadsMetadataOnly) {
    FormatsScope scope;
    const OpenReaderPlugin plugin;
    // Extensions are compared without regard to case.
    EXPECT_TRUE(plugin.acceptsFile(KXFile("/b/Book.ORB")));
    EXPECT_FALSE(plugin.acceptsFile(KXFile("/b/book.xml")));
    EXPECT_EQ("openreader", plugin.iconName());
    // Prefixes are undeclared here, so elements are known by their written names, in either case.
    // Titles outside the first metadata element, "early" and "late", must not show up.
    const std::string path = scope.writeFile(
        "d.orb",
        "<ORBook><DC:Title>early</DC:Title><metadata><DC:TITLE>Two "
        "</DC:TITLE><dc:title>Titles</dc:title>"
        "<dc:creator role=\"aut\"> Ann <i>Lee</i> rest</dc:creator><dc:creator>No Role</dc:creator>"
        "<dc:creator role=\"edt\">Editor</dc:creator><dc:creator role=\"aut\">Bo</dc:creator>"
        "</metadata><metadata><dc:title>late</dc:title></metadata></ORBook>");
    BookRecord book(path);
    book.authors = {"Old"};
    EXPECT_TRUE(plugin.readDescription(book));
    // Several titles are joined as they stand; the blank between the words comes from the end of
    // "Two ".
    EXPECT_EQ("Two Titles", book.title);
    // Only creators with role "aut" count, and they replace the old list. A name ends at the first
    // closing tag inside it, so "rest" is lost and "Ann Lee" remains.
    EXPECT_EQ((std::vector<std::string>{"Ann Lee", "Bo"}), book.authors);

    BookRecord missing("/no/such.orb");
    missing.title = "old";
    EXPECT_FALSE(plugin.readDescription(missing));
    // The old title is cleared even if the file cannot be opened.
    EXPECT_EQ("", missing.title);
}

// A book's sheets are kept only while its documents are read: a model that
// held them on would carry every rule of the book for as long as it is open.
TEST(OpenReaderPluginTest, SheetsAreLetGoOnceTheBookIsRead) {
    FormatsScope scope;
    scope.writeFile("s.css", "p { text-indent: 3em }");
    const std::string linked = "<?xml version=\"1.0\"?><html><head><link rel=\"stylesheet\" "
                               "type=\"text/css\" href=\"s.css\"/></head><body><p>one</p></body>"
                               "</html>";
    // Footnote documents link the sheet as well, so it is in use up to the last document read.
    scope.writeFile("ch1.xhtml", linked);
    scope.writeFile("ch2.xhtml", linked);
    scope.writeFile("note.xhtml", linked);
    scope.writeFile("aside.xhtml", linked);
    const std::string path = scope.writeFile(
        "book.orb", openReaderPluginTestDescription("<spine residrefs=\"ch1 ch2\"/>"));
    resetReadingState();
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord(path)));
    const XmlBookSummary book = xmlBookSummary(model);
    // Two paragraphs show that the documents were really read; without that, finding no sheets
    // would prove nothing.
    EXPECT_EQ(2u, book.main.size());
    EXPECT_TRUE(model.getUserData("styleSheets").isNull());
}
