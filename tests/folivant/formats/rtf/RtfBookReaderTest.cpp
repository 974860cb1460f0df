/*
 * Runs RtfBookReader over fixture files and small RTF texts and compares the models it fills with
 * written-out expectations. Helpers turn a KXTextModel into strings at three levels: its raw
 * entries, the formatting a page would show, and the bare words. A book is read in passes that
 * share global state such as BookPartlyRead and SavedParagraphIndex, so that state is reset before
 * each new book, while a fresh reader continues the same model from pass to pass. Tests that
 * change the block size or the pass hooks rely on TearDown to put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "BookReader.h"
#include "ImageEntry.h"
#include "KXSingleImage.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleEntry.h"
#include "ReadingPassState.h"
#include "RtfBookReader.h"
#include "RtfImage.h"
#include "RtfReader.h"

namespace {

std::string fixturePath(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/formats/rtf/" + name;
}

std::string rtfBookReaderFixture(const std::string &name) {
    return fileBytes(fixturePath(name));
}

// A paragraph written out: text as it is, "[K+]" and "[K-]" for controls,
// "[16>L]" for a link to L, "[img:ID]", "[aN]" for an alignment entry.
std::vector<std::string> dump(const KXTextModel &model) {
    std::vector<std::string> paragraphs;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *model.paragraph(i);
        std::string out;
        // An empty paragraph still yields a string, so positions in the result match the model's
        // paragraph indexes.
        if (paragraph.entryCount() != 0) {
            for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
                    out.append(text->data(), text->byteLength());
                } else if (auto *link = dynamic_cast<KXTextHyperlinkControlEntry *>(entry.get())) {
                    // Links are tried before plain controls: in the other order, a link that is
                    // also a control entry would be written without its label.
                    out += "[" + std::to_string(link->kind()) + ">" + link->label() + "]";
                } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
                    out +=
                        "[" + std::to_string(control->kind()) + (control->isStart() ? "+]" : "-]");
                } else if (auto *image = dynamic_cast<ImageEntry *>(entry.get())) {
                    out += "[img:" + image->id() + "]";
                } else if (auto *style = dynamic_cast<KXTextStyleEntry *>(entry.get())) {
                    // A style entry that sets a size is written as "[mN]" alone, and its
                    // alignment, if it has one, does not show.
                    if (style->isFeatureSupported(KXTextStyleEntry::FONT_SIZE_MAGNIFICATION)) {
                        out += "[m" + std::to_string(style->fontSizeMagnification()) + "]";
                    } else {
                        out += "[a" + std::to_string(style->alignmentType()) + "]";
                    }
                }
            }
        }
        paragraphs.push_back(out);
    }
    return paragraphs;
}

// A paragraph's text as the page shows it: the page keeps a stack of the
// spans and style entries of the paragraph, and an end control closes
// whatever is on top. A run of text is preceded by "{STATE}" where its
// state differs from the text before it: "b" bold, "i" italic, then the
// size's magnification when it is not zero.
std::vector<std::string> shown(const KXTextModel &model) {
    std::vector<std::string> paragraphs;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *model.paragraph(i);
        // The stack is new for each paragraph, so a span left open in one does not colour the text
        // of the next.
        std::vector<KXSharedPtr<KXTextParagraphEntry>> stack;
        std::string out;
        std::string state;
        if (paragraph.entryCount() != 0) {
            for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
                    bool bold = false;
                    bool italic = false;
                    int magnification = 0;
                    bool sized = false;
                    // The stack is searched from the top down. Any open span can make the text
                    // bold or italic, but the size comes from the innermost style entry that sets
                    // one, so the first found wins.
                    for (auto at = stack.rbegin(); at != stack.rend(); ++at) {
                        if (auto *control = dynamic_cast<KXTextControlEntry *>(at->get())) {
                            // Kinds 18 and 17 are the controls the reader writes for \b and \i.
                            bold = bold || control->kind() == 18;
                            italic = italic || control->kind() == 17;
                        } else if (auto *style = dynamic_cast<KXTextStyleEntry *>(at->get())) {
                            if (!sized && style->isFeatureSupported(
                                              KXTextStyleEntry::FONT_SIZE_MAGNIFICATION)) {
                                magnification = style->fontSizeMagnification();
                                sized = true;
                            }
                        }
                    }
                    std::string now = std::string(bold ? "b" : "") + (italic ? "i" : "") +
                                      (magnification != 0 ? std::to_string(magnification) : "");
                    // The state is written only when it changes, and a return to plain text shows
                    // as empty braces: "x{\fs48 big}y" gives "x{4}big{}y".
                    if (now != state) {
                        out += "{" + now + "}";
                        state = now;
                    }
                    out.append(text->data(), text->byteLength());
                } else if (dynamic_cast<KXTextHyperlinkControlEntry *>(entry.get()) != nullptr) {
                    // A link is pushed without asking whether it starts or ends: its end arrives
                    // as a plain control, which pops it below.
                    stack.push_back(entry);
                } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
                    if (control->isStart()) {
                        stack.push_back(entry);
                    } else if (!stack.empty()) {
                        // The kind of the end control is not compared. With "[18+][a3]" on the
                        // stack, "[18-]" takes off the alignment entry and the text stays bold, a
                        // difference that is easy to miss in the output of dump.
                        stack.pop_back();
                    }
                } else if (dynamic_cast<KXTextStyleEntry *>(entry.get()) != nullptr) {
                    // Style entries have no end of their own, yet they take a place on the stack,
                    // so an end control can remove one instead of the span below it.
                    stack.push_back(entry);
                }
            }
        }
        paragraphs.push_back(out);
    }
    return paragraphs;
}

// The words a reader sees in the main text; a footnote's mark is no word of
// the text around it.
std::string mainText(const KXTextModel &model) {
    std::string out;
    for (int i = 0; i < model.paragraphCount(); ++i) {
        const KXTextParagraph &paragraph = *model.paragraph(i);
        bool inMark = false;
        if (paragraph.entryCount() != 0) {
            for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
                KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
                if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
                    if (!inMark) {
                        out.append(text->data(), text->byteLength());
                    }
                } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
                    if (control->kind() == BookReader::FOOTNOTE_LINK_KIND) {
                        // Text is skipped while the mark is open, so a note's number does not run
                        // into the word before it.
                        inMark = control->isStart();
                    }
                }
            }
        }
        // The line feed keeps the last word of a paragraph apart from the first word of the next.
        out += '\n';
    }
    return out;
}

// unrtf --text writes "?" for every character outside ASCII (two for one
// above U+FFFF) and plain ASCII stand-ins for dashes and quotes: both sides
// are compared with every character that is no ASCII letter or digit as
// "?", white space folded.
std::vector<std::string> comparableWords(const std::string &utf8) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        unsigned code = c;
        // The lead byte gives the length, and the bounds check makes a sequence cut off by the end
        // of the text count as single bytes. The character itself is not decoded: the lowest code
        // of its range stands for it.
        if (c >= 0xF0 && i + 3 < utf8.size() + 0) {
            length = 4;
            code = 0x10000;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < utf8.size()) {
            length = 3;
            code = 0x800;
        } else if (c >= 0xC2 && c < 0xE0 && i + 1 < utf8.size()) {
            length = 2;
            code = 0x80;
        }
        if (length > 1) {
            for (std::size_t k = 1; k < length; ++k) {
                // A byte that does not continue the sequence turns the lead byte into a character
                // of its own. Setting the length to 1 also ends this loop, and the scan goes on at
                // the very next byte, so a broken sequence swallows nothing after it.
                if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                    length = 1;
                    code = c;
                }
            }
        }
        i += length;
        if (code == ' ' || code == '\n' || code == '\t' || code == '\r' || code == 0xA0) {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        } else if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') ||
                   (code >= 'A' && code <= 'Z')) {
            word += static_cast<char>(code);
        } else {
            word += code >= 0x10000 ? "??" : "?";
        }
    }
    // The last word may have no white space after it to push it.
    if (!word.empty()) {
        words.push_back(word);
    }
    return words;
}

std::string unrtfText(const std::string &name) {
    std::istringstream in(rtfBookReaderFixture(name));
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        // These lines are the header unrtf puts before the text and would otherwise count as words
        // of the book.
        if (line.compare(0, 3, "###") == 0 || line == "-----------------") {
            continue;
        }
        text += line + "\n";
    }
    return text;
}

class RtfBookReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetReadingState();
        // This is a static member, so a value left by an earlier test in the same process would
        // still hold here.
        RtfReader::rtfDescriptionPass = 0;
    }
    void TearDown() override {
        // Restoring is done here and not at the end of the tests because a failed ASSERT leaves a
        // test at once.
        RtfReader::blockSize = 4096;
        RtfReader::stopWaitBlocks = 16;
        ReadingPassHooks::installed() = ReadingPassHooks();
        resetReadingState();
    }

    // Every pass the reading window would run, until the book is read.
    bool readAll(BookModel &model, const std::string &path, const std::string &encoding,
                 int *passes = nullptr) {
        bool result = false;
        int count = 0;
        // At least one pass is run, and the result is that of the last one. Passes go on while
        // BookPartlyRead is set; the limit on the count keeps a reader that never finishes from
        // hanging the test.
        do {
            // What has to survive between passes lives in the model and the global reading state,
            // since each pass gets a new reader.
            RtfBookReader reader(model, encoding);
            result = reader.readDocument(path);
            ++count;
        } while (BookPartlyRead != 0 && count < 100000);
        if (passes != nullptr) {
            *passes = count;
        }
        return result;
    }

    FormatsScope scope;
};

TEST_F(RtfBookReaderTest, TextMatchesUnrtf) {
    for (const char *name : {"book", "long", "split"}) {
        resetReadingState();
        // A saved position far beyond the paragraphs of these books keeps the pass from stopping
        // near it.
        SavedParagraphIndex = 100000;
        BookModel model{KXSharedPtr<BookRecord>()};
        readAll(model, fixturePath(std::string(name) + ".rtf"), "windows-1252");
        EXPECT_EQ(comparableWords(mainText(*model.bookTextModel())),
                  comparableWords(unrtfText(std::string(name) + ".txt")))
            << name;
    }
}

TEST_F(RtfBookReaderTest, UnicodeAndCodePageText) {
    struct Expectation {
        const char *file;
        const char *encoding;
        std::vector<std::string> paragraphs;
    };
    // The expected text is UTF-8 whatever encoding the file was written in.
    const Expectation cases[] = {
        {"unicode.rtf",
         "windows-1252",
         {"[0+]One \xD0\x96 two \xD0\xB6three \xD0\xB7"
          "four \xD0\xB8 five\xEF\x82\xB7six",
          "[0+]Pair \xF0\x9D\x84\x9E done", "[0+]"}},
        {"codepage.rtf",
         "windows-1251",
         {"[0+][a3]\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, [18+]\xD0\xBC\xD0\xB8\xD1\x80"
          "[18-]!",
          "[0+][a3][a0]\xD0\xA1\xD0\xBD\xD0\xB5\xD0\xB3 "
          "[17+]\xD0\xBB\xD0\xB5\xD0\xB6\xD0\xB0\xD0\xBB"
          "[17-] \xD0\xBD\xD0\xB0 \xD0\xBA\xD1\x80\xD1\x8B\xD1\x88\xD0\xB0\xD1\x85.",
          "[0+]"}},
    };
    for (const Expectation &c : cases) {
        resetReadingState();
        BookModel model{KXSharedPtr<BookRecord>()};
        EXPECT_TRUE(readAll(model, fixturePath(c.file), c.encoding));
        EXPECT_EQ(dump(*model.bookTextModel()), c.paragraphs) << c.file;
    }

    BookModel model{KXSharedPtr<BookRecord>()};
    resetReadingState();
    readAll(model, fixturePath("book.rtf"), "windows-1252");
    const std::string text = mainText(*model.bookTextModel());
    for (const char *piece :
         {"Русский текст: снег лежал на крышах.", "中文文本：雪落在屋顶上。日本語のテキスト。",
          "A clef 𝄞 and a smile 😀 above", "with a dash \xE2\x80\x94 and quotes “like these”."}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
}

TEST_F(RtfBookReaderTest, ParagraphsKindsAndAlignment) {
    // \par opens the next paragraph at once with the formatting still in force. After "\qc c\par"
    // the new paragraph therefore begins with "[a3]", and the \pard that follows adds "[a0]" to
    // undo it. In the same way a final \par leaves an empty "[0+]" at the end.
    const struct {
        const char *rtf;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"{\\rtf1 x{\\b y}z\\par \\qc c\\par\\pard n\\par}",
         {"[0+]x[18+]y[18-]z", "[0+][a3]c", "[0+][a3][a0]n", "[0+]"}},
        {"{\\rtf1 {\\i a\\b b\\i0 c}}", {"[0+][17+]a[18+]b[18-][17-][18+]c[18-]"}},
        {"{\\rtf1 {\\b\\i x\\par y}}", {"[0+][18+][18-][17+][18+]x", "[0+][17+][18+]y[17-][18-]"}},
        {"{\\rtf1 {\\ul u\\ulnone n}}", {"[0+]un"}},
        {"{\\rtf1 {\\fonttbl{\\f0 Times;}}{\\info{\\title T}{\\author A}}{\\header H}t}",
         {"[0+]t"}},
    };
    // Spans are kept nested, with italic opened outside bold. When \i0 ends the outer italic in
    // "\i a\b b\i0 c", bold is closed first, then italic, and bold is opened again for "c". "\b\i
    // x" likewise closes bold to open italic around it. Underline leaves no entry, and font table,
    // document information and header add no text.
    for (const auto &c : cases) {
        resetReadingState();
        BookModel model{KXSharedPtr<BookRecord>()};
        readAll(model, scope.writeFile("p.rtf", c.rtf), "UTF-8");
        EXPECT_EQ(dump(*model.bookTextModel()), c.paragraphs) << c.rtf;
    }
}

// A writer gives a numbered paragraph its number as text beside the
// numbering's description, or the description alone: the list keeps its
// numbers either way, and never shows them twice.
TEST_F(RtfBookReaderTest, NumberedParagraphsKeepTheirNumbers) {
    // Decimal numbers from 1 with a full stop after them, so the first item reads "1." and a tab.
    const std::string pn = "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}";
    const struct {
        std::string rtf;
        std::vector<std::string> paragraphs;
    } cases[] = {
        // The description holds until pard; items count on, also past a
        // paragraph that goes on without a number, and a new description
        // of the same kind after pard counts on too.
        {"\\pard " + pn + "one\\par two\\par{\\*\\pn\\pnlvlcont}more\\par three\\par\\pard " + pn +
             "four\\par\\pard after\\par",
         {"1.\tone", "2.\ttwo", "more", "3.\tthree", "4.\tfour", "after", ""}},
        {"{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart3{\\pntxtb (}{\\pntxta )}}c\\par d\\par"
         "\\pard{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta .}}a\\par"
         "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb \\u8226?}}dot\\par\\pard{\\*\\pn\\pnlvlblt}bare\\par",
         {"(III)\tc", "(IV)\td", "a.\ta", "\xE2\x80\xA2\tdot", "\xE2\x80\xA2\tbare", ""}},
        // Numbers given as text stand as they are.
        {"{\\pntext 1.\\tab}" + pn +
             "one\\par{\\pntext 2.\\tab}two\\par\\pard "
             "{\\listtext\\pard\\plain 7)\\tab}\\ls1 seven\\par",
         {"1.\tone", "2.\ttwo", "7)\tseven", ""}},
    };
    // In the second case \pnucrm with \pnstart3 and the texts "(" and ")" gives "(III)" and then
    // "(IV)". Letters without a start begin at "a", and a bullet description without text of its
    // own gets the same bullet as the one that spells it out.
    for (const auto &c : cases) {
        resetReadingState();
        BookModel model{KXSharedPtr<BookRecord>()};
        readAll(model, scope.writeFile("n.rtf", "{\\rtf1\\ansi " + c.rtf + "}"), "windows-1252");
        EXPECT_EQ(paragraphTexts(*model.bookTextModel()), c.paragraphs) << c.rtf;
    }
}

// Bold and italic end where the document ends them, also when alignment or
// size entries were written inside the span, and larger sizes (headings)
// are shown larger.
TEST_F(RtfBookReaderTest, SpansAndSizesEndWhereTheDocumentEndsThem) {
    // \fs counts half points. Here 28 gives a magnification of 1, 32 and 36 give 2 and 48 gives 4,
    // while 20 gives none, so "small" stands in the same state as "y". In the third case italic
    // goes on past \par into the second paragraph, and the closing brace ends italic and bold
    // together before "c".
    const struct {
        const char *rtf;
        std::vector<std::string> paragraphs;
    } cases[] = {
        // As pandoc writes a heading and the paragraph after it.
        {"{\\rtf1 {\\pard \\qc \\b \\fs36 Title\\par}\n{\\pard \\ql Body text\\par}}",
         {"{b2}Title", "Body text", ""}},
        // As a word processor writes them: the paragraph keywords reset the
        // formatting of the next paragraph.
        {"{\\rtf1 \\pard\\qc\\b\\fs32 Heading\\par\\pard\\plain\\qj Body\\par}",
         {"{b2}Heading", "Body", ""}},
        {"{\\rtf1 {\\i\\qc a\\par \\b b\\par}c}", {"{i}a", "{bi}b", "c"}},
        {"{\\rtf1 x{\\fs48 big}y\\fs20 small\\fs28 {\\b large}}", {"x{4}big{}ysmall{b1}large"}},
    };
    for (const auto &c : cases) {
        resetReadingState();
        BookModel model{KXSharedPtr<BookRecord>()};
        readAll(model, scope.writeFile("s.rtf", c.rtf), "UTF-8");
        EXPECT_EQ(shown(*model.bookTextModel()), c.paragraphs) << c.rtf;
    }
}

TEST_F(RtfBookReaderTest, FootnotesGetNumberedModels) {
    BookModel model{KXSharedPtr<BookRecord>()};
    readAll(model,
            scope.writeFile("n.rtf", "{\\rtf1 a{\\footnote one{\\fonttbl x}more}b"
                                     "{\\footnote two}c}"),
            "UTF-8");
    // The link's label is the note's number, which is also its key in footnoteMap. The font table
    // nested in the first note is dropped, and the text after it must still go to the note and not
    // to the main text.
    EXPECT_EQ(dump(*model.bookTextModel()),
              (std::vector<std::string>{"[0+]a[16>1]1[16-]b[16>2]2[16-]c"}));
    ASSERT_EQ(model.footnoteMap().size(), 2u);
    EXPECT_EQ(dump(*model.footnoteMap().at("1")), (std::vector<std::string>{"[0+][0+]onemore"}));
    EXPECT_EQ(dump(*model.footnoteMap().at("2")), (std::vector<std::string>{"[0+][0+]two"}));

    resetReadingState();
    BookModel book{KXSharedPtr<BookRecord>()};
    readAll(book, fixturePath("book.rtf"), "windows-1252");
    ASSERT_EQ(book.footnoteMap().count("1"), 1u);
    const std::string note = mainText(*book.footnoteMap().at("1"));
    EXPECT_EQ(note.substr(0, 2), "\xC2\xA0") << "the no-break space as UTF-8";
    EXPECT_NE(note.find("The note\xE2\x80\x99s own text."), std::string::npos) << note;
}

TEST_F(RtfBookReaderTest, PicturesAreTheEmbeddedBytes) {
    const std::string png = rtfBookReaderFixture("picture.png");
    // Guards the comparison below: if the fixture could not be read, an empty string might match
    // an empty picture.
    ASSERT_GT(png.size(), 100u);

    BookModel model{KXSharedPtr<BookRecord>()};
    readAll(model, fixturePath("book.rtf"), "windows-1252");
    ASSERT_EQ(model.imageMap().count("0"), 1u);
    auto *image = dynamic_cast<KXSingleImage *>(model.imageMap().at("0").get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mimeType(), "image/png");
    ASSERT_FALSE(image->stringData().isNull());
    EXPECT_EQ(*image->stringData(), png);
    bool alone = false;
    for (const std::string &p : dump(*model.bookTextModel())) {
        alone = alone || p == "[0+][10+][img:0][10-]";
    }
    EXPECT_TRUE(alone) << "the picture stands in a paragraph of its own";

    // Line breaks, blanks and both letter cases among the digits.
    static const char Digits[] = "0123456789abcdef";
    std::string hex;
    // Each byte becomes two digits, and every third pair gets its first digit in upper case.
    // toupper leaves 0 to 9 as they are, so only letters change.
    for (std::size_t i = 0; i < png.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(png[i]);
        std::string pair = {Digits[b >> 4], Digits[b & 15]};
        if (i % 3 == 0) {
            pair[0] = static_cast<char>(std::toupper(pair[0]));
        }
        hex += pair;
        // The first matching rule wins: byte 35 is followed by a line break and not a blank. Most
        // pairs have nothing after them, and the white space falls between pairs, never inside
        // one.
        hex += i % 7 == 0 ? "\r\n" : (i % 5 == 0 ? " " : (i % 11 == 0 ? "\t" : ""));
    }
    resetReadingState();
    BookModel two{KXSharedPtr<BookRecord>()};
    // The nested \blipuid group holds a "1" that must not be taken for a digit of the picture, or
    // all pairs after it would shift by one.
    readAll(two,
            scope.writeFile("pics.rtf", "{\\rtf1 a{\\pict\\pngblip\\picw16\n" + hex +
                                            "}b{\\pict{\\*\\blipuid 1}\\jpegblip " + hex + "1}c}"),
            "UTF-8");
    ASSERT_EQ(two.imageMap().size(), 2u);
    for (const char *id : {"0", "1"}) {
        auto *picture = dynamic_cast<KXSingleImage *>(two.imageMap().at(id).get());
        ASSERT_NE(picture, nullptr);
        ASSERT_FALSE(picture->stringData().isNull());
        // The second one ends in a lone digit, which pairs with nothing.
        EXPECT_EQ(*picture->stringData(), png) << id;
    }
    EXPECT_EQ(dynamic_cast<KXSingleImage *>(two.imageMap().at("1").get())->mimeType(),
              "image/jpeg");

    // A picture that cannot be read again gives no bytes.
    EXPECT_TRUE(RtfImage("image/png", "/nonexistent.rtf", 0, 10).stringData().isNull());
    const std::string small = scope.writeFile("small.rtf", "{\\rtf1 abc}");
    // The position lies past the end of this short file.
    EXPECT_TRUE(RtfImage("image/png", small, 1000, 10).stringData().isNull());
    // The sum is computed in 64 bits and exceeds a signed 32-bit position; it must give nothing
    // and not wrap round to a place inside the file.
    EXPECT_TRUE(RtfImage("image/png", small, 0x7FFFFFFFu + 10ull, 10).stringData().isNull());
    // Reading "{\rtf1 abc}" from its start finds the digits f, 1, a, b and c. They pair to F1 and
    // AB, and the single c is dropped.
    EXPECT_EQ(*RtfImage("image/png", small, 0, 1000000).stringData(), std::string("\xF1\xAB", 2))
        << "only the digits there are";
}

// The seams between passes never show: read with any block size, a book
// read in many passes is the book read in one.
TEST_F(RtfBookReaderTest, PassesAtEveryBlockSizeBuildTheSameModel) {
    const std::string mixed = scope.writeFile(
        "mixed.rtf",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\pard\\qc Head\\'e9 \\b bold {\\i both\\b0  it}"
        "\\par\\pard\\qj Para\\u1046?x\\uc2\\u1078\\'3f\\'3fy {\\*\\ignored z}\\~\\bin4 {}\\q "
        "end\\par\n"
        "{\\i{\\pict\\pngblip\\picw10 89504e47\n0d0a}{\\footnote Note {\\b strong}\\par text}last"
        "\\par}more\\par{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}one\\par two\\par\\pard}");
    for (const std::string &path : {mixed, fixturePath("book.rtf")}) {
        resetReadingState();
        SavedParagraphIndex = 100000;
        RtfReader::blockSize = 4096;
        BookModel whole{KXSharedPtr<BookRecord>()};
        readAll(whole, path, "windows-1252");
        const std::vector<std::string> expected = dump(*whole.bookTextModel());
        // A book of few paragraphs would offer too few breaks for passes to stop at.
        ASSERT_GT(expected.size(), 3u);

        // The hook changes BookLoadingState while a pass is running. Together with the low saved
        // position set below, it brings about the many passes this test needs.
        ReadingPassHooks::installed().processEvents = [] { BookLoadingState = 2; };
        // Passes stop at paragraph breaks only.
        RtfReader::stopWaitBlocks = 1 << 30;
        // A block of one byte cuts every keyword, escape and digit pair. The larger sizes move the
        // boundary through the text, so it falls at different points of them.
        for (std::size_t size = 1; size <= 48; ++size) {
            resetReadingState();
            SavedParagraphIndex = -100;
            RtfReader::blockSize = size;
            BookModel model{KXSharedPtr<BookRecord>()};
            int passes = 0;
            readAll(model, path, "windows-1252", &passes);
            EXPECT_EQ(dump(*model.bookTextModel()), expected) << path << " block size " << size;
            // Without this check, a reader that took the whole book in one pass would satisfy the
            // comparison above without crossing a single seam.
            EXPECT_GT(passes, 2) << size;
            ASSERT_EQ(model.footnoteMap().size(), whole.footnoteMap().size());
            for (const auto &note : whole.footnoteMap()) {
                EXPECT_EQ(dump(*model.footnoteMap().at(note.first)), dump(*note.second));
            }
            EXPECT_EQ(model.imageMap().size(), whole.imageMap().size());
        }
        // The next path's whole model must again be read without the hook.
        ReadingPassHooks::installed().processEvents = nullptr;
    }
}

TEST_F(RtfBookReaderTest, FirstPassStopsNearTheReadingPosition) {
    BookModel model{KXSharedPtr<BookRecord>()};
    RtfBookReader reader(model, "windows-1252");
    // False here does not mean failure: BookPartlyRead is 1, so the book is merely unfinished.
    EXPECT_FALSE(reader.readDocument(fixturePath("long.rtf")));
    EXPECT_EQ(BookPartlyRead, 1);
    const int first = model.bookTextModel()->paragraphCount();
    // The bounds are loose because a pass does not end at an exact paragraph. They only tell a
    // pass that stopped early from one that went on through the 600 or more paragraphs.
    EXPECT_GT(first, 70);
    EXPECT_LT(first, 200);
    int passes = 0;
    // These passes add to the model the first one began, since the reading state was not reset in
    // between.
    readAll(model, fixturePath("long.rtf"), "windows-1252", &passes);
    EXPECT_EQ(BookPartlyRead, 0);
    EXPECT_GE(model.bookTextModel()->paragraphCount(), 600);

    // A book that is gone before its next pass asks for no further pass.
    const std::string copy = scope.writeFile("gone.rtf", rtfBookReaderFixture("long.rtf"));
    resetReadingState();
    BookModel gone{KXSharedPtr<BookRecord>()};
    {
        // The block ends this reader before the file is removed, so whatever it holds is released
        // by then.
        RtfBookReader firstPass(gone, "windows-1252");
        firstPass.readDocument(copy);
    }
    ASSERT_EQ(BookPartlyRead, 1);
    std::remove(copy.c_str());
    RtfBookReader next(gone, "windows-1252");
    EXPECT_FALSE(next.readDocument(copy));
    // If the flag stayed set, a loop like the one in readAll would keep asking for a file that is
    // no longer there.
    EXPECT_EQ(BookPartlyRead, 0);
}

TEST_F(RtfBookReaderTest, DamagedFilesEndCleanly) {
    const std::string book = rtfBookReaderFixture("book.rtf");
    // Cut anywhere.
    for (std::size_t cut = 0; cut < book.size(); cut += 61) {
        // No text is compared for the cut files. The passes must come to an end, whether the cut
        // falls in a keyword, a group or a picture.
        resetReadingState();
        BookModel model{KXSharedPtr<BookRecord>()};
        readAll(model, scope.writeFile("cut.rtf", book.substr(0, cut)), "UTF-8");
        for (const auto &image : model.imageMap()) {
            // An RtfImage is built from a path, a position and a size, so its bytes are fetched
            // from the cut file only now, while that file still exists.
            static_cast<KXSingleImage *>(image.second.get())->stringData();
        }
    }
    const struct {
        std::string rtf;
        bool result;
        std::string text;
    } cases[] = {
        {"{\\rtf1 a}}b}", false, "a"},
        {"}}}", false, ""},
        {"{\\rtf1 a\\bin2147483647 xyz}", false, "axyz}"},
        {"{\\rtf1 a\\bin99999999999999999999 xyz}", false, "axyz}"},
        {"{\\rtf1 a\\bin-5 xyz}", true, "axyz"},
        {"{\\rtf1 a\\'", false, "a"},
        {"{\\rtf1 a\\u99999999999?b\\uc99999999\\u65 cdef}", true,
         "a\xEF\xBF\xBD"
         "bA"},
        {"{\\rtf1 \\" + std::string(100000, 'k') + "1 z}", true, "z"},
        {"{\\rtf1 a\\b-99999999999999999999999 b}", true, "ab"},
        {"{\\rtf1 {\\pict\\pngblip 123}x}", true, "x"},
    };
    for (const auto &c : cases) {
        resetReadingState();
        BookModel model{KXSharedPtr<BookRecord>()};
        EXPECT_EQ(readAll(model, scope.writeFile("bad.rtf", c.rtf), "UTF-8"), c.result)
            << c.rtf.substr(0, 40);
        std::string text = mainText(*model.bookTextModel());
        // mainText ends each paragraph with a line feed; without them the expectations need not
        // say how many paragraphs a damaged file gives.
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        EXPECT_EQ(text, c.text) << c.rtf.substr(0, 40);
    }
}

TEST_F(RtfBookReaderTest, MissingFileGivesAnEmptyParagraph) {
    BookModel model{KXSharedPtr<BookRecord>()};
    RtfBookReader reader(model, "UTF-8");
    // The result is what tells of the failure, since the model still gets a paragraph.
    EXPECT_FALSE(reader.readDocument("/nonexistent/book.rtf"));
    EXPECT_EQ(model.bookTextModel()->paragraphCount(), 1);
}

} // namespace
