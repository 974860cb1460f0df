#include <gtest/gtest.h>

#include <string>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "BookModel.h"
#include "BookReader.h"
#include "ContentsModel.h"
#include "EReaderTestBook.h"
#include "FormatPluginRegistry.h"
#include "KXInputStream.h"
#include "KXTextModel.h"
#include "KXTextTreeParagraph.h"
#include "PlainTextFormatOptions.h"
#include "PmlBookReader.h"

using namespace ereadertest;

namespace {

class PmlBookReaderTest : public ::testing::Test {
protected:
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // What the reader makes of the PML in a book's main text.
    std::string read(const std::string &pml, const std::string &encoding = "UTF-8") {
        KXSharedPtr<BookRecord> book(new BookRecord("/nowhere/book.pml", "en", encoding));
        BookModel model(book);
        {
            BookReader bookReader(model);
            PlainTextFormatOptions options(book->path);
            PmlBookReader reader(bookReader, options, encoding);
            bookReader.useMainTextModel();
            KXSharedPtr<KXInputStream> stream = palmtest::memoryStream(pml);
            stream->open();
            EXPECT_FALSE(reader.readDocument(*stream));
        }
        contents.clear();
        const KXSharedPtr<KXTextModel> &tree = model.contentsModel();
        for (int i = 0; i < tree->paragraphCount(); ++i) {
            const auto *entry = static_cast<const KXTextTreeParagraph *>(tree->paragraph(i));
            contents += paragraphTexts(*tree)[static_cast<std::size_t>(i)] + "@" +
                        std::to_string(static_cast<const ContentsModel &>(*tree).reference(entry)) +
                        " ";
        }
        labels.clear();
        for (const auto &label : model.labelMap()) {
            labels += label.first + "@" + std::to_string(label.second.paragraphNumber) + " ";
        }
        return describe(*model.bookTextModel());
    }

    FormatsScope scope;
    std::string labels;
    std::string contents;
};

TEST_F(PmlBookReaderTest, MarkupBecomesParagraphsKindsAndStyles) {
    struct Case {
        const char *pml;
        const char *model;
    };
    // Every paragraph starts with the regular kind 0 the document pushes.
    const Case cases[] = {
        // Line ends: each ends a paragraph; a second one adds an empty line.
        {"A\n\nB", "0:<0>A\n0:<0>\n2:<0>\n0:<0>B\n"},
        {"A\n", "0:<0>A\n0:<0>\n"},
        {"a\\\\b", "0:<0>a\\b\n"},
        {"a\\\nb", "0:<0>ab\n"},
        // Bold by b and B: B does nothing while b's bold is on.
        {"\\bX\\BY\\bZ", "0:<0><18>XY</18>Z\n"},
        {"\\BX\\BY", "0:<0><18>X</18>Y\n"},
        // Italic inside bold keeps bold innermost.
        {"\\BA\\iB\\i\\BC", "0:<0><18>A</18><17><18>B</18></17><18></18>C\n"},
        {"\\iA\\BB\\B\\i", "0:<0><17>A<18>B</18></17>\n"},
        {"H\\Sb2\\SbO x\\Sp2\\Sp", "0:<0>H<19>2</19>O x<20>2</20>\n"},
        {"\\uunder\\u \\Sd=\"s1\"side\\Sd", "0:<0>under side\n"},
        // Links, footnote links and anchors.
        {"\\q=\"#lab\"go\\q on", "0:<0><15:lab>go</15> on\n"},
        {"\\q=\"x\"go\\q", "0:<0><15:x>go</15>\n"},
        {"\\q= \"#lab\"go\\q", "0:<0><15:lab>go</15>\n"},
        {"word\\Fn=\"footnote1\"1\\Fn.", "0:<0>word<16:footnote1>1</16>.\n"},
        // Font sizes change the paragraph they are in.
        {"a\\sb\\s c\\ld\\l \\ne", "0:<0>a{size=-1}b{} c{size=1}d{} {}e\n"},
        {"\\kab\\kc", "0:<0>{size=-1}AB{}c\n"},
        // Alignment, indents and pages start paragraphs.
        {"x\\cC\\c y", "0:<0>x\n0:<0>{align=3}C\n0:<0> y\n"},
        {"x\\rR\\r", "0:<0>x\n0:<0>{align=2}R\n0:<0>\n"},
        {"a\\tb\\t", "0:<0>a\n0:<0>{indent=5%}b\n0:<0>\n"},
        {"\\T=\"10%\"b\nc", "0:<0>\n0:<0>{indent=10%}b\n0:<0>c\n"},
        {"\\cs\\lL", "0:<0>\n0:<0>{align=3}s{size=1}L\n"},
        {"a\\pb\\x\\xc", "0:<0>a\n0:<0>b\n0:<0>\n0:<0>c\n"},
        // An image is a paragraph of its own.
        {"a\\m=\"pic.png\"b", "0:<0>a\n0:<0><10>[image:pic.png]</10>\n0:<0>b\n"},
        // Invisible text is dropped; the line end inside still acts.
        {"a\\vhidden\nx\\vb", "0:<0>a\n0:<0>b\n"},
        // Tags without an action vanish; an X title is a paragraph of its own.
        {"\\yes\\-\\Ifoo\\I\\o\\w=\"50%\"\\X0Head\\X0\\C1=\"x\"", "0:<0>esfoo\n0:<0>Head\n0:<0>\n"},
        // A parameter that never closes takes the rest of the text.
        {"a\\m=\"never closed\nb", "0:<0>a\n"},
        // Character escapes: \a with three decimal digits is a Windows-1252
        // character, \U with four hex digits a UTF-16 unit; fewer digits
        // leave the digits as text.
        {"caf\\a233 \\a147q\\a148 \\a128",
         "0:<0>caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC\n"},
        {"\\a12x \\a999", "0:<0>12x \xEF\xBF\xBD\n"},
        {"\\U00e9\\U20AC\\U12G4", "0:<0>\xC3\xA9\xE2\x82\xAC"
                                  "12G4\n"},
        // A surrogate pair is one character of four UTF-8 bytes; a lone
        // half is a replacement character.
        {"\\UD83D\\UDE00!", "0:<0>\xF0\x9F\x98\x80!\n"},
        {"\\UD83Dx\\UDE00", "0:<0>\xEF\xBF\xBDx\xEF\xBF\xBD\n"},
        {"\\kcaf\\a233\\k", "0:<0>{size=-1}CAF\xC3\x89{}\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.model, read(c.pml)) << c.pml;
    }
}

TEST_F(PmlBookReaderTest, ChapterTitlesAreParagraphsAndContentsEntries) {
    // Titles one after another stay apart, in the text and in the contents;
    // either kind of tag closes a title the other opened.
    EXPECT_EQ("0:<0>\n0:<0><18>The Storm</18>\n0:<0>\n0:<0>Chapter Two\n0:<0>after\n"
              "0:<0>Three\n0:<0>\n",
              read("\\x\\BThe Storm\\B\\x\\X0Chapter Two\\X0after\\X1Three\\x"));
    EXPECT_EQ("The Storm@1 Chapter Two@3 Three@5 ", contents);
    // A title the text never closes ends with it.
    EXPECT_EQ("0:<0>a\n0:<0>Note\n", read("a\\X0Note"));
    EXPECT_EQ("Note@1 ", contents);
}

TEST_F(PmlBookReaderTest, AnchorsAreLinkTargets) {
    read("one\n\\Q=\"here\"two\n\\Q=\"there\"");
    EXPECT_EQ("here@1 there@2 ", labels);
}

TEST_F(PmlBookReaderTest, TextIsConvertedFromTheBookEncoding) {
    EXPECT_EQ("0:<0>caf\xC3\xA9 \xC3\xA9\n", read("caf\xE9 \\a233", "windows-1252"));
    // A UTF-8 character cut by a block boundary is whole in the text.
    const std::string pad(4095, 'x');
    EXPECT_EQ("0:<0>" + pad + "\xC3\xA9\n", read(pad + "\xC3\xA9"));
}

TEST_F(PmlBookReaderTest, BlockBoundariesDoNotMatter) {
    const std::string pml = "\\q=\"#lab\"link\\q \\a233\\U00e9 \\Sb2\\Sb\\\\\n";
    const std::string expected = "<15:lab>link</15> \xC3\xA9\xC3\xA9 <19>2</19>\\\n0:<0>\n";
    for (std::size_t before = 4070; before <= 4100; ++before) {
        const std::string pad(before, 'p');
        EXPECT_EQ("0:<0>" + pad + expected, read(pad + pml)) << before;
    }
}

} // namespace
