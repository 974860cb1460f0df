/*
 * Feeds HTML held in memory to HtmlBookReader and compares the model it fills with readable
 * strings. One helper turns paragraphs into marked text; another prepares global state, book,
 * options and model, then runs as many reading passes as the reader asks for and collects text,
 * contents, labels and image ids. Most tests go through that pair, while the last two drive a
 * reader by hand because they look at its own tables or use it for two documents. The global
 * reading state has to be reset before each model is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "HtmlBookReader.h"
#include "ImageEntry.h"
#include "KXBookModelHooks.h"
#include "KXMemoryInputStream.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextFixedHSpaceEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "PlainTextFormatOptions.h"
#include "ReadingPassState.h"

namespace {

// A paragraph as text with its entries marked: {k and }k controls, @label
// for hyperlink starts, [n] fixed spaces, (id) images. Empty paragraphs
// are left out.
std::vector<std::string> htmlBookTestParagraphs(const KXTextModel &model) {
    std::vector<std::string> out;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *model.paragraph(i);
        std::string text;
        // Only text, fixed spaces and images count, so a paragraph holding nothing but controls is
        // dropped. Positions in the returned list can therefore differ from the model's paragraph
        // numbers, which the labels use.
        bool hasText = false;
        for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
            KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
            if (auto *piece = dynamic_cast<KXTextEntry *>(entry.get())) {
                text.append(piece->data(), piece->byteLength());
                hasText = true;
            } else if (auto *link = dynamic_cast<KXTextHyperlinkControlEntry *>(entry.get())) {
                // The hyperlink is tested before the plain control, since a link that is also a
                // control would otherwise lose its label. Its end comes through the control
                // branch, so a link to n reads "@n{15in}15".
                text += "@" + link->label() + "{" + std::to_string(link->kind());
            } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
                // The kinds every paragraph reopens (0) are not shown.
                if (control->kind() != 0) {
                    text += (control->isStart() ? "{" : "}") + std::to_string(control->kind());
                }
            } else if (auto *space = dynamic_cast<KXTextFixedHSpaceEntry *>(entry.get())) {
                text += "[" + std::to_string(space->length()) + "]";
                hasText = true;
            } else if (auto *image = dynamic_cast<ImageEntry *>(entry.get())) {
                text += "(" + image->id() + ")";
                hasText = true;
            }
        }
        if (hasText) {
            out.push_back(text);
        }
    }
    return out;
}

// Labels are written as "id=paragraph number"; passes tells how often a reader had to be run.
struct HtmlBookTestResult {
    std::vector<std::string> paragraphs;
    std::vector<std::string> contents;
    std::vector<std::string> labels;
    std::vector<std::string> images;
    int passes = 0;
};

// The defaults describe a plain UTF-8 page read in one go, so most tests give only the HTML.
HtmlBookTestResult htmlBookTestRead(FormatsScope &scope, const std::string &html, int breakType = 3,
                                    int ignoredIndent = 4, const std::string &folder = "",
                                    bool incremental = false, int savedParagraph = 0,
                                    const std::string &encoding = "UTF-8") {
    resetReadingState();
    // With the hook empty, no installed plug-in fills the model, and the text compared comes only
    // from the reader below.
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    // This must follow the reset, which could otherwise undo it.
    SavedParagraphIndex = savedParagraph;
    const std::string path = scope.writeFile("book.html", html);
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", encoding));
    BookModel model(book);
    PlainTextFormatOptions options(path + "#test");
    options.breakType.setValue(breakType);
    options.ignoredIndent.setValue(ignoredIndent);
    HtmlBookTestResult result;
    // Each pass gets a new reader and a stream from the first byte; only the model and the global
    // reading state carry over. The limit of 10000 keeps a reader that never finishes from hanging
    // the test.
    do {
        HtmlBookReader reader(folder, model, options, encoding);
        // The reader needs its own file name to see that a link to "book.html#m" stays within the
        // page.
        reader.setFileName("book.html");
        reader.setIncremental(incremental);
        KXMemoryInputStream stream(html);
        reader.readDocument(stream);
        ++result.passes;
    } while (BookPartlyRead != 0 && result.passes < 10000);
    result.paragraphs = htmlBookTestParagraphs(*model.bookTextModel());
    result.contents = paragraphTexts(*model.contentsModel());
    for (const auto &label : model.labelMap()) {
        result.labels.push_back(label.first + "=" + std::to_string(label.second.paragraphNumber));
    }
    // Ids come out in the order of the map, not of the page: "my pic.png" is listed before
    // "pic.png" although the page shows them the other way round.
    for (const auto &image : model.imageMap()) {
        result.images.push_back(image.first);
    }
    return result;
}

using HtmlBookTestParagraphList = std::vector<std::string>;

} // namespace

// Badly nested markup is part of the input on purpose. Closing b while i is open closes both and
// opens i again, giving "{28a{27b}27}28{27c}27", and a b inside a b adds no second control.
TEST(HtmlBookReaderTest, BuildsParagraphsKindsAndLists) {
    struct Case {
        const char *html;
        HtmlBookTestParagraphList paragraphs;
    };
    // Scripts do not nest: the first closing tag ends the skipping, so "u" is shown. Each list
    // level adds 3 to the fixed space, and the outer list goes on with 3 after the inner one
    // closes. An li outside a list gets no mark. A link to another file keeps its text but is no
    // link.
    const Case cases[] = {
        {"just text\nin lines", {"just text\nin lines"}},
        {"<p>   Hello <b>big</b> world</p><p>  again</p>", {"Hello {28big}28 world", "  again"}},
        {"<b>a<i>b</b>c</i>", {"{28a{27b}27}28{27c}27"}},
        {"<b><b>x</b></b>", {"{28x}28"}},
        {"<head><title>T</title><script>s<script>t</script>u</head>v", {"v"}},
        {"<script>s<script>t</script>u", {"u"}},
        {"<select><option>o</select><style>p {}</style>w", {"w"}},
        {"<ol><li>one<li><p>two<ul><li>in</ul><li>three</ol>",
         {"[3]1. one", "[3]2. two", "[6]\xE2\x80\xA2 in", "[3]3. three"}},
        {"<li>loose", {"loose"}},
        {"<div>a<div>b</div>c</div>", {"ab", "c"}},
        // A term and its description never run together into one word.
        {"<dl><dt>term<dd>meaning<dt>next</dt><dd>more</dd></dl>",
         {"term", "meaning", "next", "more"}},
        {"<a href=\"#n\">in</a> <a href=\"book.html#m\">own</a> <a href=\"other.html\">x</a> "
         "<a href=\"http://e.org/\">web</a></a>",
         {"@n{15in}15 @m{15own}15 x @http://e.org/{37web}37"}},
    };
    FormatsScope scope;
    for (const Case &c : cases) {
        EXPECT_EQ(c.paragraphs, htmlBookTestRead(scope, c.html).paragraphs) << c.html;
    }
}

// A page in Windows-1252 refers to its euro sign and dashes by their bytes
// (128 to 159); 127 and 160 are the Unicode characters of those numbers.
// A page that runs through more tag names than the reader keeps at hand
// gives each tag its own action every time, and an id met again keeps the
// paragraph of its first place.
TEST(HtmlBookReaderTest, EveryTagNameOfAPageKeepsItsAction) {
    FormatsScope scope;
    // Ten different tag names stand in each line, and the line is read four times, so every name
    // comes round again after the others.
    const std::string line = "<b>1</b><i>2</i><em>3</em><strong>4</strong><tt>5</tt>"
                             "<code>6</code><cite>7</cite><sub>8</sub><sup>9</sup>"
                             "<span>0</span>";
    // The digits run together: "{281}28" is the start of kind 28, the text 1 and the end of kind
    // 28. The last 0 is the text of the span, which has no kind.
    const std::string kinds = "{281}28{272}27{173}17{184}18{215}21{216}21{127}12{198}19{209}20"
                              "0";
    // The id "one" occurs again on the last part but one; its label must stay at paragraph 0.
    const HtmlBookTestResult result =
        htmlBookTestRead(scope, "<p id=\"one\">" + line + "</p><div id=\"two\">" + line +
                                    "</div><p id=\"one\">" + line + "<p>" + line);
    EXPECT_EQ(HtmlBookTestParagraphList(4, kinds), result.paragraphs);
    EXPECT_EQ((std::vector<std::string>{"one=0", "two=2"}), result.labels);
}

TEST(HtmlBookReaderTest, CodePageReferencesBecomeTheCharactersOfThePage) {
    FormatsScope scope;
    // Taken as Unicode numbers, 128, 150 and 159 would be control characters; as bytes of the page
    // they are the euro sign, the en dash and a Y with diaeresis. The last blank is a raw byte A0
    // rather than a reference, and has to give the same no-break space as &#160;.
    EXPECT_EQ((HtmlBookTestParagraphList{"a\x7F"
                                         "b\xE2\x82\xAC"
                                         "c\xE2\x80\x93"
                                         "d\xC5\xB8"
                                         "e\xC2\xA0"
                                         "f\xC2\xA0"
                                         "g"}),
              htmlBookTestRead(scope, "<p>a&#127;b&#128;c&#150;d&#159;e&#160;f\xA0g</p>", 3, 4, "",
                               false, 0, "windows-1252")
                  .paragraphs);
}

TEST(HtmlBookReaderTest, LaysOutPreformattedTextByTheBreakType) {
    struct Case {
        int breakType;
        int ignoredIndent;
        const char *html;
        HtmlBookTestParagraphList paragraphs;
    };
    // Type 1 starts a paragraph at every line break, shows an empty line as one blank and puts a
    // fixed space as wide as the indent before the text. Type 2 breaks only at an empty line. Type
    // 6 breaks where the indent is greater than ignoredIndent: with a limit of 1, two blanks start
    // a paragraph and one blank does not.
    const Case cases[] = {
        {1, 4, "<pre>a\n\n  b</pre>", {"{9a", "{9 ", "{9[2]  b"}},
        {2, 4, "<pre>a\nb\n\nc</pre>", {"a\nb\n\n", "c"}},
        {6, 1, "<pre>a\n  b</pre>", {"a\n", "b"}},
        {6, 1, "<pre>a\n b</pre>", {"a\n b"}},
    };
    FormatsScope scope;
    for (const Case &c : cases) {
        EXPECT_EQ(c.paragraphs,
                  htmlBookTestRead(scope, c.html, c.breakType, c.ignoredIndent).paragraphs)
            << c.breakType << " " << c.html;
    }
}

// The heading in the table cell keeps its kind 32 but makes no contents entry. An h2 inside an h1
// starts a paragraph of its own, yet adds to the entry already open, hence "Twox".
TEST(HtmlBookReaderTest, HeadersMakeContentsEntriesOutsideTables) {
    FormatsScope scope;
    const HtmlBookTestResult r = htmlBookTestRead(
        scope,
        "<h1>One</h1><p>text</p><table><tr><td><h2>Cell</h2></table><h1>Two<h2>x</h2></h1>y");
    EXPECT_EQ((std::vector<std::string>{"One", "Twox"}), r.contents);
    EXPECT_EQ((HtmlBookTestParagraphList{"{31One", "text", "{32Cell", "{31Two", "{31{32x", "y"}),
              r.paragraphs);
}

TEST(HtmlBookReaderTest, LabelsAndPicturesStayInsideTheBooksFolder) {
    FormatsScope scope;
    const std::string folder = scope.writeFile("pic.png", "not really a picture");
    // Cutting the 7 characters of "pic.png" from the path leaves the folder with its final slash.
    const std::string base = folder.substr(0, folder.size() - 7);
    scope.writeFile("my pic.png", "x");
    const HtmlBookTestResult r = htmlBookTestRead(
        scope,
        "<p id=\"top\">a<a name=\"n1\"></a><img src=\"pic.png\"><img src=\"my%20pic.png\">"
        "<img src=\"../formats/pic.png\"><img src=\"/etc/passwd\"><img src=\"none.png\">b",
        3, 4, base);
    // The name with %20 is decoded before the file is looked up. The path with "..", the absolute
    // path and the missing file leave neither an image nor a paragraph.
    EXPECT_EQ((std::vector<std::string>{"my pic.png", "pic.png"}), r.images);
    EXPECT_EQ((HtmlBookTestParagraphList{"a", "{10(pic.png)}10", "{10(my pic.png)}10", "b"}),
              r.paragraphs);
    // The anchor n1 stands after text has begun, and its label names paragraph 1, the next one,
    // while top names the paragraph it opens.
    EXPECT_EQ((std::vector<std::string>{"n1=1", "top=0"}), r.labels);
}

TEST(HtmlBookReaderTest, PassesTogetherGiveWhatOnePassGives) {
    std::string html = "<html><head><title>Long</title><style>p{}</style></head><body>";
    for (int i = 0; i < 600; ++i) {
        // The script holds a "<p>" in a string, so a pass that lost track of being inside a script
        // would show the word "never" as text.
        html += "<h2>Part " + std::to_string(i) + "</h2><p>Some <i>words</i> of part " +
                std::to_string(i) + ", <b>long enough</b> to fill a page.</p>\n<ul><li>item " +
                std::to_string(i) + "</ul><script>var x = '<p>never';</script>\n";
    }
    html += "</body></html>";
    FormatsScope scope;
    const HtmlBookTestResult one = htmlBookTestRead(scope, html);
    const HtmlBookTestResult passes = htmlBookTestRead(scope, html, 3, 4, "", true, 100);
    // Without this check the comparison would prove nothing if the reader took the whole page in a
    // single pass.
    EXPECT_GT(passes.passes, 1);
    EXPECT_EQ(one.paragraphs, passes.paragraphs);
    EXPECT_EQ(one.contents, passes.contents);
    // Equal results could both be cut short; finding the heading of part 599 near the end shows
    // that the text was read down to the last part.
    EXPECT_EQ("{32Part 599", one.paragraphs[one.paragraphs.size() - 5]);
}

// The reader is built here rather than in the helper because its style table is examined after the
// read. The second style element stands in the middle of a paragraph and must not split it: "a"
// and "b" stay together.
TEST(HtmlBookReaderTest, StyleElementsFillTheStyleTableAndShowNothing) {
    FormatsScope scope;
    resetReadingState();
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    const std::string html = "<head><style>h1 { page-break-before: always }</style></head>"
                             "<p>a<style>p.note { text-align: center }</style>b";
    const std::string path = scope.writeFile("style.html", html);
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "UTF-8"));
    BookModel model(book);
    PlainTextFormatOptions options(path);
    HtmlBookReader reader("", model, options, "UTF-8");
    KXMemoryInputStream stream(html);
    reader.readDocument(stream);
    EXPECT_TRUE(reader.styleSheetTable.breakBefore("h1", ""));
    EXPECT_FALSE(reader.styleSheetTable.styleEntry("p", "note").isNull());
    // The parser for a style element must be gone once the element has closed.
    EXPECT_TRUE(reader.styleSheetParser.isNull());
    EXPECT_EQ((HtmlBookTestParagraphList{"ab"}), htmlBookTestParagraphs(*model.bookTextModel()));
}

// One reader takes both pages. The first ends with its script still open; if open scripts were
// counted across documents, the closing tag on the second page would leave one open and "after"
// would be missing.
TEST(HtmlBookReaderTest, ADocumentLeftInsideAScriptDoesNotHideTheNext) {
    FormatsScope scope;
    resetReadingState();
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    // The file is empty because it only gives the book record a path; the text comes from the
    // memory streams below.
    const std::string path = scope.writeFile("pages.html", "");
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "UTF-8"));
    BookModel model(book);
    PlainTextFormatOptions options(path);
    HtmlBookReader reader("", model, options, "UTF-8");
    for (const char *page : {"<p>one<script>never", "<script>s</script><p>after"}) {
        KXMemoryInputStream stream(page);
        reader.readDocument(stream);
    }
    EXPECT_EQ((HtmlBookTestParagraphList{"one", "after"}),
              htmlBookTestParagraphs(*model.bookTextModel()));
}
