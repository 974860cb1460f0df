#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../XmlBookTestSupport.h"
#include "BookModel.h"
#include "BookReader.h"
#include "KXFile.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleEntry.h"
#include "XHTMLReader.h"

namespace {

struct XHTMLReaderTestResult {
    std::vector<std::string> paragraphs;
    std::vector<std::string> images;
    std::vector<std::pair<std::string, int>> labels;
};

// Reads the documents, in order, into the main text of one model.
XHTMLReaderTestResult xhtmlReaderTestRead(const std::vector<std::string> &paths,
                                          const std::string &referenceName = "ch1.xhtml") {
    resetReadingState();
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord("")));
    XHTMLReaderTestResult result;
    {
        BookReader bookReader(model);
        bookReader.useMainTextModel();
        XHTMLReader reader(bookReader);
        for (const std::string &path : paths) {
            reader.readFile(path, referenceName);
        }
        bookReader.closeParagraph();
    }
    result.paragraphs = xmlBookDescribeAll(*model.bookTextModel());
    for (const auto &image : model.imageMap()) {
        result.images.push_back(image.first);
    }
    for (const auto &label : model.labelMap()) {
        result.labels.emplace_back(label.first, label.second.paragraphNumber);
    }
    return result;
}

std::string xhtmlReaderTestDocument(const std::string &body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>T</title>"
           "<style type=\"text/css\">p {margin: 0}</style>"
           "<link rel=\"stylesheet\" href=\"s.css\" type=\"text/css\"/></head>" +
           body + "</html>";
}

// What the first style entry of each paragraph decides, as
// "align:N bold:B left:SIZE/UNIT indent:SIZE/UNIT", each part only when
// decided; "-" for a paragraph without one. The documents of one pass are
// read by one reader, each pass by a reader of its own, all into one
// model, as a book's passes are; between documents comes between.
std::vector<std::string>
xhtmlReaderTestFirstStyles(const std::vector<std::vector<std::string>> &passes,
                           const std::function<void()> &between = nullptr) {
    resetReadingState();
    BookModel model(KXSharedPtr<BookRecord>(new BookRecord("")));
    {
        BookReader bookReader(model);
        bookReader.useMainTextModel();
        for (const std::vector<std::string> &pass : passes) {
            XHTMLReader reader(bookReader);
            for (const std::string &path : pass) {
                reader.readFile(path, "ch1.xhtml");
                if (between != nullptr) {
                    between();
                }
            }
        }
        bookReader.closeParagraph();
    }
    std::vector<std::string> out;
    const KXTextModel &text = *model.bookTextModel();
    for (int i = 0; i < text.paragraphCount(); ++i) {
        std::string line = "-";
        const KXTextParagraph &paragraph = *text.paragraph(i);
        for (KXTextParagraphIterator it(paragraph); paragraph.entryCount() != 0 && !it.atEnd();
             it.next()) {
            const KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
            const auto *style = dynamic_cast<const KXTextStyleEntry *>(entry.get());
            if (style == nullptr) {
                continue;
            }
            line.clear();
            if (style->isFeatureSupported(KXTextStyleEntry::ALIGNMENT_TYPE)) {
                line += " align:" + std::to_string(style->alignmentType());
            }
            if ((style->supportedFontModifiers() & KXTextStyleEntry::FONT_MODIFIER_BOLD) != 0) {
                line +=
                    std::string(" bold:") +
                    ((style->fontModifiers() & KXTextStyleEntry::FONT_MODIFIER_BOLD) != 0 ? "1"
                                                                                          : "0");
            }
            for (const auto &length :
                 {std::make_pair(KXTextStyleEntry::LENGTH_LEFT_INDENT, " left:"),
                  std::make_pair(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, " indent:")}) {
                if (style->lengthSupported(length.first)) {
                    line += length.second + std::to_string(style->lengthSize(length.first)) + "/" +
                            std::to_string(style->lengthUnit(length.first));
                }
            }
            line.erase(0, 1);
            break;
        }
        out.push_back(line);
    }
    return out;
}

// A book of one chapter of the given head and paragraphs, its sheets a.css
// and b.css beside it.
std::string xhtmlReaderTestSheetBook(FormatsScope &scope, const std::string &name,
                                     const std::string &head, const std::string &body) {
    const std::string file = scope.writeFile(
        name, xmlBookStoredZip({{"OEBPS/ch.xhtml",
                                 "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/"
                                 "xhtml\"><head><title>T</title>" +
                                     head + "</head><body>" + body + "</body></html>"},
                                {"OEBPS/a.css", "p { text-align: center; margin-left: 5% }\n"
                                                ".x { font-weight: bold }"},
                                {"OEBPS/b.css", "p { text-align: right }\n"
                                                ".x { font-weight: normal; text-indent: 2em }"}}));
    KXFile(file).forceArchiveType(KXFile::ZIP);
    return file + ":OEBPS/ch.xhtml";
}

std::string xhtmlReaderTestRepeat(const std::string &piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

double xhtmlReaderTestSeconds(const std::string &path) {
    timespec start{}, end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    xhtmlReaderTestRead({path});
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
}

// What the allocator holds for the program now, by its own count.
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t xhtmlReaderTestHeapBytes() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
std::size_t xhtmlReaderTestHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif

// COUNT rules of sheet number SHEET, their selectors apart from those of
// any other sheet: p.sS-0 sets margin-left 1em and justifies.
std::string xhtmlReaderTestRules(int sheet, int count) {
    static const char *const shapes[] = {"p.s%d-%d { margin-left: 1em; text-align: justify }\n",
                                         ".s%d-%d { font-style: italic; margin-top: 0.5em }\n",
                                         "div.s%d-%d { text-indent: 2em; font-weight: bold }\n"};
    std::string out;
    char rule[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(rule, sizeof(rule), shapes[i % 3], sheet, i);
        out += rule;
    }
    return out;
}

std::string xhtmlReaderTestChapter(const std::string &head, const std::string &body) {
    return "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
           "<title>T</title>" +
           head + "</head><body>" + body + "</body></html>";
}

// The paths of the documents of a stored zip written as name.
std::vector<std::string>
xhtmlReaderTestBook(FormatsScope &scope, const std::string &name,
                    const std::vector<std::pair<std::string, std::string>> &members) {
    const std::string file = scope.writeFile(name, xmlBookStoredZip(members));
    KXFile(file).forceArchiveType(KXFile::ZIP);
    std::vector<std::string> paths;
    for (const auto &member : members) {
        if (member.first.size() > 6 &&
            member.first.compare(member.first.size() - 6, 6, ".xhtml") == 0) {
            paths.push_back(file + ":" + member.first);
        }
    }
    return paths;
}

} // namespace

TEST(XHTMLReaderTest, ParagraphsBreaksAndWhiteSpace) {
    FormatsScope scope;
    const struct {
        const char *body;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"<body><p>   Hello</p>\n  <p>World  </p></body>", {"0:Hello", "0:World  "}},
        {"<body><p></p></body>", {"0:"}},
        {"<body><p><p>x</p></p></body>", {"0:x"}},
        {"<body><p>a<br/>b</p></body>", {"0:a", "0:b"}},
        {"<body><p>x<br/><br/>y</p></body>", {"0:x", "0: ", "0:y"}},
        {"<BODY><P>upper</P><Br/></BODY>", {"0:upper", "0:"}},
        // Bare text opens a paragraph of its own, ended when a block opens.
        {"<body>bare<p>para</p>tail<div>in div</div></body>",
         {"0:bare", "0:para", "0:tail", "0:in div"}},
        {"<body><script>var x;</script><p>y</p></body>", {"0:y"}},
        {"<body><p>a&nbsp;b &mdash; &#233;&amp;</p></body>",
         {"0:a\xC2\xA0"
          "b \xE2\x80\x94 \xC3\xA9&"}},
        {"<p>before body</p><body><p>in</p></body><p>after</p>", {"0:", "0:in", "0:"}},
        {"<body><h:p xmlns:h=\"x\">prefixed</h:p></body>", {"0:prefixed"}},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile("ch1.xhtml", xhtmlReaderTestDocument(c.body));
        EXPECT_EQ(c.paragraphs, xhtmlReaderTestRead({path}).paragraphs) << c.body;
    }
}

// Headings, list items and divisions hold their own lines (a contents list
// is one entry a line); style sheets, scripts, hidden parts and the
// landmarks of an ePub navigation document are no book text.
TEST(XHTMLReaderTest, BlocksHoldTheirLinesAndHiddenPartsAreSkipped) {
    FormatsScope scope;
    const char *const epub = " xmlns:epub=\"http://www.idpf.org/2007/ops\"";
    const struct {
        std::string body;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {std::string("<body><nav") + epub +
             " epub:type=\"toc\" id=\"toc\">\n<h1>Contents</h1>\n<ol>\n"
             "<li><a href=\"c0.xhtml\">Harrow Point</a></li>\n"
             "<li><a href=\"c1.xhtml\">Chapter One: The Storm</a>\n"
             "<ol><li><a href=\"c1.xhtml#s\">The Shore</a></li></ol></li>\n</ol></nav>\n"
             "<nav" +
             epub +
             " epub:type=\"landmarks\" hidden=\"\"><h2>Guide</h2><ol><li>"
             "<a epub:type=\"bodymatter\" href=\"c1.xhtml\">Begin Reading</a></li></ol></nav>"
             "<nav" +
             epub +
             " epub:type=\"page-list\"><ol><li><a href=\"c1.xhtml#p1\">1</a></li></ol></nav>"
             "</body>",
         {"0:[31+]Contents", "0:Harrow Point", "0:Chapter One: The Storm\n", "0:The Shore"}},
        {"<body><div class=\"toc\"><div><a href=\"c1.xhtml\">One</a></div>"
         "<div><a href=\"c2.xhtml\">Two</a></div></div><p>After</p></body>",
         {"0:One", "0:Two", "0:After"}},
        {"<body><div><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
         "<style type=\"text/css\">.a { fill: #c00; }</style><rect class=\"a\"/></svg></div>"
         "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:style>.b{}</svg:style></svg:svg>"
         "<p>Le texte.</p></body>",
         {"0:Le texte."}},
        {"<body><p>seen</p><div hidden=\"hidden\"><p>unseen</p><img src=\"x.png\"/></div>"
         "<h2>Title</h2>text<p>more</p></body>",
         {"0:seen", "0:[32+]Title", "0:text", "0:more"}},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile("ch1.xhtml", xhtmlReaderTestDocument(c.body));
        EXPECT_EQ(c.paragraphs, xhtmlReaderTestRead({path}).paragraphs) << c.body;
    }
}

// The words of a fixed-layout page's picture come in text elements set
// each at its place, with nothing between them in the file.
TEST(XHTMLReaderTest, PictureTextElementsAreWordsApart) {
    FormatsScope scope;
    const std::string svg = "<body><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\">";
    const struct {
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"<text x=\"1\" y=\"1\">2005.</text><text x=\"1\" y=\"2\">Fratelli</text>",
         {"0:2005. Fratelli"}},
        // Spans placed apart are words apart; spans without a place go on
        // with the word before them.
        {"<text><tspan x=\"1\">sous</tspan><tspan>-le-</tspan><tspan font-weight=\"bold\">"
         "vent</tspan><tspan x=\"5\" y=\"1\">Alors</tspan></text>",
         {"0:sous-le-vent Alors"}},
        // White space of the file between them is not doubled.
        {"<text>un</text>\n<text> deux</text>", {"0:un\n deux"}},
        {"<svg:text xmlns:svg=\"http://www.w3.org/2000/svg\">pre</svg:text>"
         "<svg:text xmlns:svg=\"http://www.w3.org/2000/svg\">fixed</svg:text>",
         {"0:pre fixed"}},
    };
    for (const auto &c : cases) {
        const std::string path =
            scope.writeFile("ch1.xhtml", xhtmlReaderTestDocument(svg + c.text + "</svg></body>"));
        EXPECT_EQ(c.paragraphs, xhtmlReaderTestRead({path}).paragraphs) << c.text;
    }
}

TEST(XHTMLReaderTest, StyleAttributesStackAndCancelSpacing) {
    FormatsScope scope;
    const struct {
        const char *body;
        std::vector<std::string> paragraphs;
    } cases[] = {
        // Entry, text, end control, the entry again.
        {"<body><p style=\"margin-bottom:1em\">x</p></body>", {"0:{16}x[0-]{16}"}},
        // Each inner paragraph gets the div's entry and a space-before reset;
        // the div's space after is reset at each close.
        {"<body><div style=\"margin-top:2em\"><p>a</p><p>b</p></div></body>",
         {"0:{8}{8}a", "0:{8}{8}b"}},
        {"<body><div style=\"margin-bottom:2em\"><p>a</p></div></body>", {"0:{16}a{16}"}},
        {"<body><p style=\"\">x</p></body>", {"0:{0}x[0-]{0}"}},
        {"<body><p Style=\"margin-top:1em\" ID=\"no\">x</p></body>", {"0:x"}},
        {"<body><p><span style=\"font-weight:bold\">b</span> c</p></body>", {"0:{0}b[0-] c"}},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile("ch1.xhtml", xhtmlReaderTestDocument(c.body));
        EXPECT_EQ(c.paragraphs, xhtmlReaderTestRead({path}).paragraphs) << c.body;
    }
}

// Headings and inline elements carry the kinds the same tags have in an
// HTML book; a kind is given its text, its breaks and nothing after it.
TEST(XHTMLReaderTest, HeadingsAndInlineElementsCarryTheReadersKinds) {
    FormatsScope scope;
    const struct {
        std::vector<std::string> bodies;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {{"<body><h1>One</h1><h2>Two</h2><H3>Three</H3><h4>4</h4><h5>5</h5><h6>6</h6></body>"},
         {"0:[31+]One", "0:[32+]Two", "0:[33+]Three", "0:[34+]4", "0:[35+]5", "0:[36+]6"}},
        {{"<body><p>a <em>b</em> <strong>c</strong> <code>d</code> <tt>e</tt> <b>f</b> "
          "<i>g</i> <sub>h</sub><sup>i</sup> <cite>j</cite></p></body>"},
         {"0:a [17+]b[17-] [18+]c[18-] [21+]d[21-] [21+]e[21-] [28+]f[28-] [27+]g[27-] "
          "[19+]h[19-][20+]i[20-] [12+]j[12-]"}},
        // A heading ends the text before it; the text after it is plain.
        {{"<body>before<h2>\n  Chapter <em>One</em></h2>after<p>p</p></body>"},
         {"0:before", "0:[32+]Chapter [17+]One[17-]", "0:after", "0:p"}},
        // A paragraph opened inside a kind carries it.
        {{"<body><p><strong>a<br/>b</strong> c</p><h3>x<br/>y</h3></body>"},
         {"0:[18+]a", "0:[18+]b[18-] c", "0:[33+]x", "0:[33+]y"}},
        // A heading's kind comes after the styles around it, also on the
        // line after a break, so that they do not undo its size or alignment.
        {{"<body style=\"text-align: justify\"><h2>a<br/>b</h2></body>"},
         {"0:{32}[32+]a", "0:{32}[32+]b"}},
        // Bare text inside a kind carries it.
        {{"<body><em>bare<div>in div</div></em></body>"}, {"0:[17+]bare", "0:[17+]in div"}},
        // A document cut off inside a kind leaves it to no later document.
        {{"<body><h1>cut <em>off", "<body><p>next</p></body>"}, {"0:[31+]cut [17+]off", "0:next"}},
    };
    for (const auto &c : cases) {
        std::vector<std::string> paths;
        for (const std::string &body : c.bodies) {
            paths.push_back(scope.writeFile("ch" + std::to_string(paths.size()) + ".xhtml",
                                            xhtmlReaderTestDocument(body)));
        }
        EXPECT_EQ(c.paragraphs, xhtmlReaderTestRead(paths).paragraphs) << c.bodies[0];
    }
}

// The document's own style sheets style its elements by tag and class, as
// a style attribute does, and the attribute decides over them; the rules
// of one document reach no other, and those of a picture no text.
TEST(XHTMLReaderTest, StyleSheetsStyleElementsByTagAndClass) {
    FormatsScope scope;
    const std::string head = "<?xml version=\"1.0\"?>\n<html "
                             "xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>T</title>";
    const struct {
        std::vector<std::string> documents;
        std::vector<std::string> paragraphs;
    } cases[] = {
        // Tag, class alone, tag with class; the element's several classes.
        {{head + "<style type=\"text/css\">p.note { font-weight: bold }\n.big { font-size: large }"
                 "\nh2 { text-align: left }</style></head><body>"
                 "<p class=\"note big\">x</p><h2>T</h2><p class=\"note\">y</p><p>plain</p>"
                 "</body></html>"},
         {"0:{64}x[0-]{64}", "0:[32+]{32}T[0-]{32}", "0:{0}y[0-]{0}", "0:plain"}},
        // Classes are words between any white space (a tab or a line end
        // given as a reference stays one).
        {{head + "<style type=\"text/css\">p.note { font-weight: bold }\n.big { font-size: large }"
                 "</style></head><body><p class=\"&#9;note&#10;big \">x</p>"
                 "<p class=\"note&#13; \">y</p><p class=\"notebig\">z</p></body></html>"},
         {"0:{64}x[0-]{64}", "0:{0}y[0-]{0}", "0:z"}},
        // The style attribute's margin joins the sheet's alignment, one entry.
        {{head +
          "<style>p { text-align: center }</style></head><body>"
          "<p style=\"margin-top: 1em\">x</p><p style=\"text-align: left\">y</p></body></html>"},
         {"0:{40}x[0-]{40}", "0:{32}y[0-]{32}"}},
        // Linked sheets inside the book, in document order; an alternate
        // sheet and one of another type are not read.
        {{head + "<link rel=\"stylesheet\" href=\"../css/book.css\"/>"
                 "<link rel=\"alternate stylesheet\" href=\"../css/other.css\"/>"
                 "<style type=\"text/x-other\">p { text-align: center }</style>"
                 "</head><body><p>x</p><p class=\"c\">y</p></body></html>"},
         {"0:{4}x[0-]{4}", "0:{5}y[0-]{5}"}},
        // The link's kinds are words in any case, between any white space
        // (a tab or a line end given as a reference stays one): a word that
        // only begins with "stylesheet" names no sheet.
        {{head + "<link rel=\" StyleSheet&#9;\" href=\"../css/book.css\"/>"
                 "<link rel=\"stylesheets\" href=\"../css/other.css\"/>"
                 "<link rel=\"stylesheet&#10;ALTERNATE\" href=\"../css/other.css\"/>"
                 "</head><body><p>x</p><p class=\"c\">y</p></body></html>"},
         {"0:{4}x[0-]{4}", "0:{5}y[0-]{5}"}},
        // A style element of a picture styles the picture; a document's
        // rules end with it.
        {{head + "</head><body><svg xmlns=\"http://www.w3.org/2000/svg\"><style>p { text-indent: "
                 "1em }</style></svg><p>x</p></body></html>",
          head + "<style>p { text-indent: 1em }</style></head><body><p>y</p></body></html>",
          head + "</head><body><p>z</p></body></html>"},
         {"0:x", "0:{4}y[0-]{4}", "0:z"}},
        // Documents of one book that carry the same style element share
        // its rules, and only theirs: one with another text or none has its
        // own. The same text told in pieces (line ends, an entity) is the
        // same sheet.
        {{head + "<style>p { text-indent: 1em }\n.c { margin-left: 5% }</style></head><body>"
                 "<p>a</p><p class=\"c\">b</p></body></html>",
          head + "<style>p { font-weight: bold }</style></head><body><p>c</p></body></html>",
          head + "<style>p { text-indent: 1em }&#10;.c { margin-left: 5% }</style></head><body>"
                 "<p class=\"c\">d</p></body></html>",
          head + "</head><body><p>e</p><p class=\"c\">f</p></body></html>"},
         {"0:{4}a[0-]{4}", "0:{5}b[0-]{5}", "0:{0}c[0-]{0}", "0:{5}d[0-]{5}", "0:e", "0:f"}},
        // A style attribute met again means what it meant alone, whatever
        // the sheets of the document it was first met in added to it.
        {{head + "<style>p { text-align: center }</style></head><body>"
                 "<p style=\"margin-top: 1em\">x</p><p style=\"margin-top: 1em\">y</p>"
                 "</body></html>",
          head + "</head><body><p style=\"margin-top: 1em\">z</p><p style=\"margin-top: 2em\">w</p>"
                 "</body></html>"},
         {"0:{40}x[0-]{40}", "0:{40}y[0-]{40}", "0:{8}z[0-]{8}", "0:{8}w[0-]{8}"}},
    };
    int books = 0;
    for (const auto &c : cases) {
        std::vector<std::string> paths;
        for (const std::string &document : c.documents) {
            const std::string member = "OEBPS/text/ch" + std::to_string(paths.size()) + ".xhtml";
            const std::string file = scope.writeFile(
                "book" + std::to_string(++books) + ".epub",
                xmlBookStoredZip(
                    {{member, document},
                     {"OEBPS/css/book.css", "p { text-indent: 1em }\n.c { margin-left: 5% }"},
                     {"OEBPS/css/other.css", "p { text-align: center }"}}));
            KXFile(file).forceArchiveType(KXFile::ZIP);
            paths.push_back(file + ":" + member);
        }
        EXPECT_EQ(c.paragraphs, xhtmlReaderTestRead(paths).paragraphs) << c.documents[0];
    }

    // A loose document may not read a sheet above its own folder.
    const std::string marker = scope.writeFile("outside.css", "p { text-indent: 1em }");
    mkdir((marker.substr(0, marker.rfind('/')) + "/text").c_str(), 0700);
    const std::string loose = scope.writeFile(
        "text/ch.xhtml", head + "<link rel=\"stylesheet\" href=\"../outside.css\"/></head>"
                                "<body><p>x</p></body></html>");
    EXPECT_EQ((std::vector<std::string>{"0:x"}), xhtmlReaderTestRead({loose}).paragraphs);
}

// A document's sheets, however many, style its elements as the last one
// to decide each property says: a sheet named again counts from where it
// was named last, one named twice in a row as once.
TEST(XHTMLReaderTest, ManySheetsCascadeInDocumentOrder) {
    FormatsScope scope;
    const std::string a = "<link rel=\"stylesheet\" href=\"a.css\"/>";
    const std::string b = "<link rel=\"stylesheet\" href=\"b.css\"/>";
    const std::string styleA = "<style>p { text-align: center; margin-left: 5% }</style>";
    const std::string styleB = "<style>p { text-align: right }</style>";
    const std::string body = "<p>x</p><p class=\"x\">y</p>";
    const struct {
        const char *what;
        std::string head;
        std::string body;
        std::vector<std::string> styles;
    } cases[] = {
        {"one link", a, body, {"align:3 left:5/3", "align:3 bold:1 left:5/3"}},
        {"the same sheet linked 3000 times",
         xhtmlReaderTestRepeat(a, 3000),
         body,
         {"align:3 left:5/3", "align:3 bold:1 left:5/3"}},
        // The later sheet decides what it names; what only the earlier
        // names stays.
        {"a then b", a + b, body, {"align:2 left:5/3", "align:2 bold:0 left:5/3 indent:200/1"}},
        {"b then a", b + a, body, {"align:3 left:5/3", "align:3 bold:1 left:5/3 indent:200/1"}},
        {"a, b, then a again",
         a + b + a,
         body,
         {"align:3 left:5/3", "align:3 bold:1 left:5/3 indent:200/1"}},
        {"a and b alternating 1000 times, b last",
         xhtmlReaderTestRepeat(a + b, 1000),
         body,
         {"align:2 left:5/3", "align:2 bold:0 left:5/3 indent:200/1"}},
        {"3000 style elements of one text",
         xhtmlReaderTestRepeat(styleA, 3000),
         "<p>x</p>",
         {"align:3 left:5/3"}},
        {"style elements alternating, the first last",
         xhtmlReaderTestRepeat(styleB + styleA, 500),
         "<p>x</p>",
         {"align:3 left:5/3"}},
        {"a style element over a link", a + styleB, "<p>x</p>", {"align:2 left:5/3"}},
        {"a link over a style element", styleB + a, "<p>x</p>", {"align:3 left:5/3"}},
        // A sheet met in the body styles what follows it, not what came.
        {"a sheet in the body",
         a,
         "<p>x</p>" + b + "<p>y</p>",
         {"align:3 left:5/3", "align:2 left:5/3"}},
    };
    int books = 0;
    for (const auto &c : cases) {
        const std::string path = xhtmlReaderTestSheetBook(
            scope, "book" + std::to_string(++books) + ".epub", c.head, c.body);
        EXPECT_EQ(c.styles, xhtmlReaderTestFirstStyles({{path}})) << c.what;
    }
}

// Each element asks the document's merged rules once a key, whatever the
// number of sheets: 4000 links by 4000 paragraphs read in about the time of
// the same paragraphs under one link (asking every sheet, it took some
// thirty times as long).
TEST(XHTMLReaderTest, ManySheetsCostLikeOne) {
    FormatsScope scope;
    const std::string link = "<link rel=\"stylesheet\" href=\"a.css\"/>";
    const std::string body = xhtmlReaderTestRepeat("<p class=\"x\">word</p>", 4000);
    const std::string one = xhtmlReaderTestSheetBook(scope, "one.epub", link, body);
    const std::string many =
        xhtmlReaderTestSheetBook(scope, "many.epub", xhtmlReaderTestRepeat(link, 4000), body);
    xhtmlReaderTestSeconds(one);
    double best = 1e9;
    double floor = 1e9;
    for (int run = 0; run < 3; ++run) {
        floor = std::min(floor, xhtmlReaderTestSeconds(one));
        best = std::min(best, xhtmlReaderTestSeconds(many));
    }
    EXPECT_LT(best, 4 * floor + 0.05) << "one link " << floor << " s, 4000 links " << best << " s";
}

// Every chapter of a book is styled by the sheets it names, and by no
// other, whatever the chapters before it named: a sheet the chapter before
// also linked, a style element it also held, a sheet it had beside others.
// What each paragraph gets is what the two sheets' own rules say.
TEST(XHTMLReaderTest, EveryChapterHasTheSheetsItNames) {
    FormatsScope scope;
    const std::string a = "<link rel=\"stylesheet\" href=\"a.css\"/>";
    const std::string b = "<link rel=\"stylesheet\" href=\"b.css\"/>";
    const std::string s = "<style type=\"text/css\">p { margin-left: 10% }</style>";
    const std::string body = "<p>x</p><p class=\"x\">y</p>";
    // a.css: p { text-align: center; margin-left: 5% } .x { font-weight: bold }
    // b.css: p { text-align: right } .x { font-weight: normal; text-indent: 2em }
    const std::vector<std::string> byA = {"align:3 left:5/3", "align:3 bold:1 left:5/3"};
    const std::vector<std::string> byAB = {"align:2 left:5/3",
                                           "align:2 bold:0 left:5/3 indent:200/1"};
    const std::vector<std::string> byBA = {"align:3 left:5/3",
                                           "align:3 bold:1 left:5/3 indent:200/1"};
    const std::vector<std::string> byAS = {"align:3 left:10/3", "align:3 bold:1 left:10/3"};
    const std::vector<std::string> byS = {"left:10/3", "left:10/3"};
    const std::vector<std::string> none = {"-", "-"};
    const struct {
        const char *what;
        // The heads of the chapters, by pass.
        std::vector<std::vector<std::string>> passes;
        std::vector<std::vector<std::string>> styles;
    } cases[] = {
        {"every chapter links a", {{a, a, a}}, {byA, byA, byA}},
        {"every chapter links a and holds s", {{a + s, a + s, a + s}}, {byAS, byAS, byAS}},
        {"every chapter holds s", {{s, s}}, {byS, byS}},
        {"a and b, then a alone", {{a + b, a}}, {byAB, byA}},
        {"a, then a and b", {{a, a + b}}, {byA, byAB}},
        {"a and b, then b and a", {{a + b, b + a, a + b}}, {byAB, byBA, byAB}},
        {"a, then nothing, then a", {{a, "", a}}, {byA, none, byA}},
        {"a and s in two passes", {{a + s}, {a + s}}, {byAS, byAS}},
        {"a in two passes", {{a, a}, {a}}, {byA, byA, byA}},
    };
    int books = 0;
    for (const auto &c : cases) {
        std::vector<std::pair<std::string, std::string>> members = {
            {"OEBPS/a.css", "p { text-align: center; margin-left: 5% }\n.x { font-weight: bold }"},
            {"OEBPS/b.css",
             "p { text-align: right }\n.x { font-weight: normal; text-indent: 2em }"}};
        std::vector<std::string> expected;
        for (const auto &pass : c.passes) {
            for (const std::string &head : pass) {
                members.emplace_back("OEBPS/ch" + std::to_string(members.size()) + ".xhtml",
                                     xhtmlReaderTestChapter(head, body));
            }
        }
        for (const auto &chapter : c.styles) {
            expected.insert(expected.end(), chapter.begin(), chapter.end());
        }
        const std::vector<std::string> paths =
            xhtmlReaderTestBook(scope, "book" + std::to_string(++books) + ".epub", members);
        std::vector<std::vector<std::string>> passes;
        std::size_t next = 0;
        for (const auto &pass : c.passes) {
            passes.emplace_back(paths.begin() + next, paths.begin() + next + pass.size());
            next += pass.size();
        }
        EXPECT_EQ(expected, xhtmlReaderTestFirstStyles(passes)) << c.what;
    }
}

// A sheet that the chapters of a book name is read from its file once for
// the book, whatever reader reads the chapter (each pass of the book has
// its own): gone from the folder after the first chapter, it still styles
// the later ones.
TEST(XHTMLReaderTest, ASheetIsReadOncePerBook) {
    FormatsScope scope;
    const std::string sheet = scope.writeFile("s.css", "p { text-align: center; margin-left: 5% }");
    const std::string link = "<link rel=\"stylesheet\" href=\"s.css\"/>";
    std::vector<std::string> chapters;
    for (int i = 0; i < 3; ++i) {
        chapters.push_back(scope.writeFile("ch" + std::to_string(i) + ".xhtml",
                                           xhtmlReaderTestChapter(link, "<p>x</p>")));
    }
    const auto removeSheet = [&sheet]() { std::remove(sheet.c_str()); };
    EXPECT_EQ(
        (std::vector<std::string>{"align:3 left:5/3", "align:3 left:5/3", "align:3 left:5/3"}),
        xhtmlReaderTestFirstStyles({{chapters[0]}, {chapters[1]}, {chapters[2]}}, removeSheet));
}

// The style rules of a book and of each of its documents hold no more than
// a budget of the device's memory, by the allocator's own count, however
// many sheets there are: documents of a style element each of their own
// (what they keep is let go as they end), one document of many style
// elements, one large sheet linked four times. The first rules of a sheet
// are kept, so the first paragraph of every document is styled as its
// sheet says. The shapes of tests/data/formats/css/make-sheet-books.py,
// smaller.
TEST(XHTMLReaderTest, StyleRulesStayWithinABudget) {
    FormatsScope scope;
    const std::string first = "<p class=\"s0-0\">x</p>";
    std::vector<std::pair<std::string, std::string>> elements;
    std::string crowded;
    for (int i = 0; i < 300; ++i) {
        elements.emplace_back(
            "OEBPS/ch" + std::to_string(i) + ".xhtml",
            xhtmlReaderTestChapter("<style>" + xhtmlReaderTestRules(i, 500) + "</style>",
                                   "<p class=\"s" + std::to_string(i) + "-0\">x</p>"));
        crowded += "<style>" + xhtmlReaderTestRules(i, 500) + "</style>";
    }
    const std::string link = "<link rel=\"stylesheet\" href=\"large.css\"/>";
    const struct {
        const char *what;
        std::vector<std::pair<std::string, std::string>> members;
    } cases[] = {
        {"300 documents of a style element of 500 rules", elements},
        {"one document of 300 style elements of 500 rules",
         {{"OEBPS/ch.xhtml", xhtmlReaderTestChapter(crowded, first)}}},
        {"a sheet of 120,000 rules linked four times",
         {{"OEBPS/large.css", xhtmlReaderTestRules(0, 120000)},
          {"OEBPS/ch.xhtml", xhtmlReaderTestChapter(link + link + link + link, first)}}},
    };
    // The device's style budget: 12 MB of sheets and 6 MB of their merge,
    // and an eighth more (the parser's words, the documents' own).
    const std::size_t budget = (18u << 20) + (18u << 17);
    int books = 0;
    for (const auto &c : cases) {
        const std::vector<std::string> paths =
            xhtmlReaderTestBook(scope, "book" + std::to_string(++books) + ".epub", c.members);
        const std::size_t before = xhtmlReaderTestHeapBytes();
        std::size_t most = 0;
        const std::vector<std::string> styles = xhtmlReaderTestFirstStyles({paths}, [&]() {
            const std::size_t now = xhtmlReaderTestHeapBytes();
            most = std::max(most, now > before ? now - before : 0);
        });
        EXPECT_LT(most, budget) << c.what << ": " << most / 1024 << " KB held";
        EXPECT_EQ(std::vector<std::string>(paths.size(), "align:4 left:100/1"), styles) << c.what;
    }
}

// A sheet that every chapter of a book links is read once for the book,
// and a chapter asks it without merging it again: 600 chapters under a
// sheet of 20,000 rules read in about the time of the same chapters under
// a sheet of three (merged again in every chapter, it took some
// forty times as long).
TEST(XHTMLReaderTest, ChaptersUnderOneLargeSheetCostLikeUnderASmallOne) {
    FormatsScope scope;
    const auto book = [&scope](const std::string &name, int rules) {
        std::vector<std::pair<std::string, std::string>> members = {
            {"OEBPS/s.css", xhtmlReaderTestRules(0, rules)}};
        for (int i = 0; i < 600; ++i) {
            members.emplace_back("OEBPS/ch" + std::to_string(i) + ".xhtml",
                                 xhtmlReaderTestChapter("<link rel=\"stylesheet\" href=\"s.css\"/>",
                                                        "<p class=\"s0-0\">x</p><p>y</p>"));
        }
        return xhtmlReaderTestBook(scope, name, members);
    };
    const std::vector<std::string> small = book("small.epub", 3);
    const std::vector<std::string> large = book("large.epub", 20000);
    const auto seconds = [](const std::vector<std::string> &paths) {
        timespec start{}, end{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        const std::vector<std::string> styles = xhtmlReaderTestFirstStyles({paths});
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        EXPECT_EQ("align:4 left:100/1", styles.size() == 1200 ? styles[1198] : "")
            << "the last chapter is styled by its sheet";
        return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    };
    const double floor = seconds(small);
    const double took = seconds(large);
    EXPECT_LT(took, 3 * floor + 1.0)
        << "a sheet of 3 rules " << floor << " s, of 20,000 " << took << " s";
}

TEST(XHTMLReaderTest, LabelsNameTheDocumentAndItsIds) {
    FormatsScope scope;
    const std::string path = scope.writeFile(
        "ch1.xhtml", xhtmlReaderTestDocument(
                         "<body><p>one</p><p id=\"intro\">two</p><a name=\"n\">three</a></body>"));
    const XHTMLReaderTestResult result = xhtmlReaderTestRead({path, path + ".missing"});
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"ch1.xhtml", 0}, {"ch1.xhtml#intro", 1}}),
              result.labels);
    EXPECT_EQ((std::vector<std::string>{"0:one", "0:two", "0:three"}), result.paragraphs);
}

TEST(XHTMLReaderTest, ImagesResolveInsideTheBook) {
    FormatsScope scope;
    const std::string marker = scope.writeFile("marker", "");
    const std::string folder = marker.substr(0, marker.rfind('/'));
    const std::string zip = scope.writeFile(
        "book.epub",
        xmlBookStoredZip(
            {{"OEBPS/text/ch1.xhtml",
              xhtmlReaderTestDocument(
                  "<body><p>x <img src=\"a%20b.png\"/> y</p><img src=\"../img/c.png\"/>"
                  "<img SRC=\"a%20b.png\"/><IMG src=\"../../../outside.png\"/>"
                  "<img src=\"missing.png\"/></body>")},
             {"OEBPS/text/a b.png", "png"},
             {"OEBPS/img/c.png", "png"}}));
    scope.writeFile("outside.png", "png");
    KXFile(zip).forceArchiveType(KXFile::ZIP);
    const XHTMLReaderTestResult result = xhtmlReaderTestRead({zip + ":OEBPS/text/ch1.xhtml"});
    const std::string prefix = zip + ":OEBPS/text/";
    EXPECT_EQ((std::vector<std::string>{"0:x ", "0:[10+]<" + prefix + "a b.png>[10-]", "0: y",
                                        "0:[10+]<" + prefix + "../img/c.png>[10-]"}),
              result.paragraphs);
    EXPECT_EQ((std::vector<std::string>{prefix + "../img/c.png", prefix + "a b.png"}),
              result.images);

    // A loose document may not reach above its own folder.
    mkdir((folder + "/text").c_str(), 0700);
    const std::string loose = scope.writeFile(
        "text/ch.xhtml", xhtmlReaderTestDocument("<body><img src=\"../outside.png\"/></body>"));
    EXPECT_TRUE(xhtmlReaderTestRead({loose}).images.empty());
}

TEST(XHTMLReaderTest, DoctypeNamesNoFileThatIsRead) {
    FormatsScope scope;
    const std::string dtd = scope.writeFile("evil.dtd", "<!ENTITY secret \"LEAKED\">");
    const std::string path =
        scope.writeFile("ch1.xhtml", "<?xml version=\"1.0\"?>\n<!DOCTYPE html SYSTEM \"" + dtd +
                                         "\" [<!ENTITY % x SYSTEM \"" + dtd +
                                         "\"> %x;]><html><body><p>a&secret;b</p></body></html>");
    const XHTMLReaderTestResult result = xhtmlReaderTestRead({path});
    for (const std::string &paragraph : result.paragraphs) {
        EXPECT_EQ(std::string::npos, paragraph.find("LEAKED")) << paragraph;
    }
}
