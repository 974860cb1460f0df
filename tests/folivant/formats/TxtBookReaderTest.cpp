/*
 * Loads plain text files as books and compares the resulting paragraphs. Loading runs in passes:
 * making a BookModel does the first, and as long as BookPartlyRead is not 0, loadWithPlugin() adds
 * the next to the same model. The reading state is global, so it is reset before each book is
 * loaded. Layout options are set on an object made from the file's path and reach the reader
 * through that path, so they must be set before the model is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookModel.h"
#include "BookReader.h"
#include "FormatPluginRegistry.h"
#include "FormatsTestSupport.h"
#include "KXTextModel.h"
#include "PlainTextFormatOptions.h"
#include "ReadingPassState.h"
#include "TxtBookReader.h"
#include "TxtPlugin.h"

namespace {

class TxtBookReaderTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so it is dropped after each test and the next
    // one does not inherit it.
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // Reads the text as a book with the given layout; all passes.
    std::vector<std::string> read(const std::string &name, const std::string &bytes, int breakType,
                                  int ignoredIndent = 1, int *passes = nullptr) {
        const std::string path = scope.writeFile(name, bytes);
        PlainTextFormatOptions options(path);
        options.breakType.setValue(breakType);
        options.ignoredIndent.setValue(ignoredIndent);
        // Marks the layout as known, the same flag that is set after a detection.
        options.initialized.setValue(true);
        return readPath(path, passes);
    }

    std::vector<std::string> readPath(const std::string &path, int *passes = nullptr,
                                      const std::string &encoding = "UTF-8") {
        resetReadingState();
        KXSharedPtr<BookRecord> book(new BookRecord(path, "en", encoding));
        BookModel model(book);
        // Starts at 1 because the constructor above has already made the first pass.
        int count = 1;
        // The bound ends the test if a pass never reports the end of the book; the paragraphs are
        // then compared as far as they were read.
        while (BookPartlyRead != 0 && count < 10000) {
            model.loadWithPlugin(book);
            ++count;
        }
        if (passes != nullptr) {
            *passes = count;
        }
        return paragraphTexts(*model.bookTextModel());
    }

    // A new fixture object is made for each test, so each has its own scope, which lives until
    // after TearDown().
    FormatsScope scope;
};

TEST_F(TxtBookReaderTest, BreakTypesMakeParagraphs) {
    const std::string text = "one\ntwo\n\n  three\nfour\n\tfive\n";
    // With break type 1 every line feed ends a paragraph: the empty line gives "", and the last
    // line feed leaves one more empty paragraph at the end. Type 2, below, breaks at the empty
    // line only and keeps the other line feeds in the text.
    EXPECT_EQ(read("a.txt", text, 1), (std::vector<std::string>{"one\n", "two\n", "", "  three\n",
                                                                "four\n", "\tfive\n", ""}));
    EXPECT_EQ(read("b.txt", text, 2),
              (std::vector<std::string>{"one\ntwo\n", "  three\nfour\n\tfive\n"}));
    // Two spaces or a tab open a paragraph with ignoredIndent 1; one does not.
    EXPECT_EQ(read("c.txt", "a\n b\n  c\n\td\n", 6, 1),
              (std::vector<std::string>{"a\n b\n", "  c\n", "\td\n"}));
    // A list number opens a paragraph as an indent does; a number that
    // only starts a line of prose does not.
    EXPECT_EQ(read("d.txt", "Steps:\n1. one\n2) two\n10.\tten\n1984 was\n3.5 km\n12.b\n", 6, 1),
              (std::vector<std::string>{"Steps:\n", "1. one\n", "2) two\n",
                                        "10.\tten\n1984 was\n3.5 km\n12.b\n"}));
}

TEST_F(TxtBookReaderTest, PassesJoinedEqualOnePass) {
    // Hard-wrapped paragraphs with CR LF line ends, so that pass ends fall
    // inside paragraphs, between CR and LF and inside characters.
    std::string text;
    // The text comes to about 41,000 bytes, enough for more than one pass.
    for (int p = 0; p < 400; ++p) {
        for (int line = 0; line < 3; ++line) {
            text += "Paragraph " + std::to_string(p) + " line " + std::to_string(line) +
                    " \xC3\xA9t\xC3\xA9 caf\xC3\xA9\r\n";
        }
        text += "\r\n";
    }
    for (int breakType : {1, 2, 3, 6}) {
        int passes = 0;
        const std::vector<std::string> inPasses = read("p.txt", text, breakType, 1, &passes);
        // If one pass were enough, the comparison below would prove nothing about joining passes.
        EXPECT_GT(passes, 1) << breakType;
        // A saved position far behind the end makes the first pass read all.
        resetReadingState();
        const std::string path = scope.writeFile("p.txt", text);
        resetReadingState();
        // Must be set before the model is made, since its constructor runs the first pass. The
        // layout options are those that read() set for this same path.
        SavedParagraphIndex = 1 << 30;
        KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "UTF-8"));
        BookModel model(book);
        EXPECT_EQ(BookPartlyRead, 0);
        const std::vector<std::string> onePass = paragraphTexts(*model.bookTextModel());
        // Stops the test on a difference in size, so that the loop can index both vectors with one
        // counter.
        ASSERT_EQ(onePass.size(), inPasses.size()) << breakType;
        for (std::size_t i = 0; i < onePass.size(); ++i) {
            ASSERT_EQ(onePass[i], inPasses[i]) << "break type " << breakType << ", paragraph " << i;
        }
    }
}

TEST_F(TxtBookReaderTest, PassesOfMarkedTwoByteTextKeepTheMarksOrder) {
    // Only the first pass sees the mark; the later ones start inside the
    // text and must still read it little-endian.
    std::string utf8;
    std::string utf16 = "\xFF\xFE";
    for (int p = 0; p < 400; ++p) {
        const std::string line =
            "Paragraph " + std::to_string(p) + " \xE4\xB8\x80\xE5\x80\x8B\xE5\xAD\x97\r\n\r\n";
        utf8 += line;
        for (const char c : line) {
            // A zero byte after each byte turns ASCII into correct little-endian units. The nine
            // UTF-8 bytes of the ideographs become 18 wrong ones, which are replaced below.
            utf16 += c;
            utf16 += '\0';
        }
    }
    // The three ideographs in little-endian units, each line's copy.
    const std::string ideographs("\x00\x4E\x0B\x50\x57\x5B", 6);
    // Only the first ideograph starts with 0xE4, so there is one match a line. The replacement
    // holds no 0xE4, so searching again from the same place moves on to the next line.
    for (std::size_t at = 0;
         (at = utf16.find(std::string("\xE4\0", 2), at)) != std::string::npos;) {
        utf16.replace(at, 18, ideographs);
    }
    const std::string path = scope.writeFile("u16.txt", utf16);
    PlainTextFormatOptions options(path);
    options.breakType.setValue(2);
    options.initialized.setValue(true);
    int passes = 0;
    const std::vector<std::string> read16 = readPath(path, &passes, "UTF-16");
    EXPECT_GT(passes, 1);
    EXPECT_EQ(read16, read("u8.txt", utf8, 2));
}

TEST_F(TxtBookReaderTest, FirstPassStopsEarly) {
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        text += "Line " + std::to_string(i) + "\n";
    }
    const std::string path = scope.writeFile("big.txt", text);
    PlainTextFormatOptions options(path);
    options.breakType.setValue(1);
    options.initialized.setValue(true);
    resetReadingState();
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "UTF-8"));
    BookModel model(book);
    EXPECT_EQ(BookPartlyRead, 1);
    // The text has 18,890 bytes, so the first pass must stop before byte 9,445, yet give more than
    // 70 one-line paragraphs.
    EXPECT_LT(BookResumeOffset, text.size() / 2);
    EXPECT_GT(model.bookTextModel()->paragraphCount(), 70);
}

TEST_F(TxtBookReaderTest, EmptyAndMissingFiles) {
    // An empty file still gives one empty paragraph, while a missing one, below, gives none.
    EXPECT_EQ(read("empty.txt", "", 3), (std::vector<std::string>{""}));
    resetReadingState();
    KXSharedPtr<BookRecord> book(new BookRecord("/nonexistent/none.txt", "en", "UTF-8"));
    BookModel model(book);
    EXPECT_EQ(model.bookTextModel()->paragraphCount(), 0);
}

TEST_F(TxtBookReaderTest, SectionsMakeContentsEntries) {
    std::string text = "Intro line\n";
    for (int s = 1; s <= 3; ++s) {
        // Four empty lines stand before each heading, just the number set below as the start of a
        // new section. The intro line has none before it and gets no contents entry.
        text += "\n\n\n\nChapter " + std::to_string(s) + "\nBody of chapter.\n";
    }
    const std::string path = scope.writeFile("s.txt", text);
    PlainTextFormatOptions options(path);
    options.breakType.setValue(3);
    options.createContentsTable.setValue(true);
    options.emptyLinesBeforeNewSection.setValue(4);
    options.initialized.setValue(true);
    resetReadingState();
    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "UTF-8"));
    BookModel model(book);
    EXPECT_EQ(ContentsEntryCount, 3);
    EXPECT_GE(model.contentsModel()->paragraphCount(), 3);
}

} // namespace
