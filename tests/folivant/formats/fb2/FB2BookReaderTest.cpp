/*
 * Puts small FictionBook documents through a complete read and compares the resulting book model
 * with expected strings. Each test supplies only what stands inside the root element; a helper
 * adds the head and the closing tag, writes the file, builds a BookModel on it and returns a
 * summary of main text, contents, images and footnotes. The state of a reading pass lives outside
 * the model, so the helper resets it before each model is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../XmlBookTestSupport.h"
#include "BookModel.h"
#include "BookReader.h"
#include "KXImage.h"
#include "KXTextModel.h"

namespace {

// The root element stays open here and is closed by the helper below. The prefix l is bound to
// XLink, which is why the bodies write l:href.
const char *const FB2BookReaderTestHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\" "
    "xmlns:l=\"http://www.w3.org/1999/xlink\">\n";

// No read call appears because the summary is taken straight from the newly built model, so
// building the model must already have read the file.
XmlBookSummary fb2BookReaderTestRead(FormatsScope &scope, const std::string &body) {
    const std::string path =
        scope.writeFile("book.fb2", FB2BookReaderTestHead + body + "</FictionBook>\n");
    resetReadingState();
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord(path)));
    return xmlBookSummary(model);
}

} // namespace

// Three image elements name c, but the text shows it twice: the coverpage image and the one that
// opens the body together give one picture, and the one inside the section gives the other. The
// paragraph in the history is left out of the text.
TEST(FB2BookReaderTest, DescriptionCoverThenBodyWithTheCoverOnce) {
    FormatsScope scope;
    const XmlBookSummary book = fb2BookReaderTestRead(
        scope,
        "<description><title-info><annotation><p>About</p></annotation>"
        "<coverpage><image l:href=\"#c\"/></coverpage></title-info>"
        "<document-info><history><p>dropped</p></history></document-info></description>"
        "<body><image l:href=\"#c\"/><section><p>One</p><image l:href=\"#c\"/></section></body>"
        "<binary id=\"c\" content-type=\"image/png\">iVBORw0KGgo=</binary>"
        "<binary id=\"x\" content-type=\"text/xml\">PGEvPg==</binary>");
    EXPECT_EQ((std::vector<std::string>{"0:[5+]About", "5:", "0:[10+]<c>[10-]", "5:", "0:[0+]One",
                                        "0:[0+][10+]<c>[10-]"}),
              book.main);
    // The text/xml binary x leaves no image behind. In the contents, the number after the arrow is
    // a paragraph index counted from 0: "One" follows the annotation, the cover and two paragraphs
    // of kind 5, so it is 4.
    EXPECT_EQ((std::vector<std::string>{"c"}), book.images);
    // A section without title still gets an entry, with the builder's filler.
    EXPECT_EQ((std::vector<std::string>{"... -> 4"}), book.contents);
}

// A link with type="note" gets kind 16, another inner link 15 and a web address 37, while an
// anchor without href becomes a plain kind 16 with no target. The notes body adds nothing to the
// main text, not even its title; its sections are stored as footnotes under their ids.
TEST(FB2BookReaderTest, NotesBodyGivesFootnotesAndLinksGetTheirKinds) {
    FormatsScope scope;
    const XmlBookSummary book = fb2BookReaderTestRead(
        scope,
        "<body><section><title><p>Chapter</p><p>One</p></title>"
        "<p>a<a l:href=\"#n1\" type=\"note\">1</a><a l:href=\"#n2\">2</a>"
        "<a l:href=\"http://example.org/\">w</a><a>x</a><emphasis>e</emphasis></p></section></body>"
        "<body name=\"notes\"><title><p>Notes</p></title>"
        "<section id=\"n1\"><title><p>1</p></title><p>First note</p></section>"
        "<section id=\"n2\"><p>Second</p></section></body>");
    // The builder keeps kind 2 off its stack, so the section title's pop
    // takes the body's kind 0 with it.
    EXPECT_EQ(
        (std::vector<std::string>{"0:[0+]Chapter", "0:[0+]One",
                                  "0:a[16>n1]1[16-][15>n2]2[15-][37>http://example.org/]w[37-]"
                                  "[16+]x[16-][17+]e[17-]"}),
        book.main);
    // The two paragraphs of the title are joined by a space into one entry.
    EXPECT_EQ((std::vector<std::string>{"Chapter One -> 0"}), book.contents);
    ASSERT_EQ(2u, book.footnotes.size());
    EXPECT_EQ("n1=0:[0+][1+]1|0:[0+]First note|", book.footnotes[0]);
    EXPECT_EQ("n2=0:[0+]Second|", book.footnotes[1]);
}

// Only the two outer sections are preceded by a paragraph of kind 5; A1 follows A directly. A
// second body without a name goes on in the main text. Counting from 0, A is paragraph 2, A1 is 3
// and B is 10, after the poem's paragraphs 5 to 8 and the section end at 9.
TEST(FB2BookReaderTest, SectionsNestAsContentsAndPoemsGetTheirKinds) {
    FormatsScope scope;
    const XmlBookSummary book = fb2BookReaderTestRead(
        scope,
        "<body><title><p>Book</p></title>"
        "<section><title><p>A</p></title><section><title><p>A1</p></title><p>t</p>"
        "<poem><title><p>P</p></title><stanza><v>line</v></stanza></poem></section></section>"
        "<section><title><p>B</p></title><empty-line/><subtitle>s</subtitle></section>"
        "</body><body><p>second main body</p></body>");
    // The body's title is content, so the first section starts with an
    // end-of-section paragraph; stanzas are framed by their empty
    // paragraphs.
    EXPECT_EQ((std::vector<std::string>{"A -> 2", "  A1 -> 3", "B -> 10"}), book.contents);
    EXPECT_EQ((std::vector<std::string>{"0:[0+][1+]Book", "5:", "0:[0+]A", "0:A1", "0:t", "0:[3+]P",
                                        "3:[7+]", "0:[7+][8+]line", "4:[7+]", "5:", "0:B",
                                        "2:", "0:[4+]s", "0:[0+]second main body"}),
              book.main);
}

// XML itself defines amp but not nbsp or mdash, so those two resolve only if the reader gets their
// definitions from elsewhere.
TEST(FB2BookReaderTest, NamedEntitiesOfTheEntityFilesResolve) {
    FormatsScope scope;
    const XmlBookSummary book =
        fb2BookReaderTestRead(scope, "<body><p>a&nbsp;b&mdash;c&amp;&#233;</p></body>");
    // The literal is cut after each escape because a hex escape takes in every hex digit that
    // follows: "\xA0b" would be read as one number.
    EXPECT_EQ((std::vector<std::string>{"0:[0+]a\xC2\xA0"
                                        "b\xE2\x80\x94"
                                        "c&\xC3\xA9"}),
              book.main);
}
