#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "KXMemoryInputStream.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "PPLBookReader.h"

namespace {

// A paragraph as kind, then its entries: controls as [kind+], text as it
// stands.
std::string pplBookReaderDescribe(const KXTextParagraph &paragraph) {
    std::string out = std::to_string(paragraph.kind()) + ":";
    if (paragraph.entryCount() == 0) {
        return out;
    }
    for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
        KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
        if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
            out.append(text->data(), text->byteLength());
        } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
            out += "[" + std::to_string(control->kind()) + (control->isStart() ? "+]" : "-]");
        }
    }
    return out;
}

class PPLBookReaderTest : public ::testing::Test {
protected:
    // The paragraphs the reader makes of the text, and the contents
    // entries' texts.
    std::vector<std::string> read(const std::string &text,
                                  std::vector<std::string> *contents = nullptr) {
        resetReadingState();
        BookModel model(KXSharedPtr<BookRecord>(new BookRecord("")));
        KXMemoryInputStream stream(text);
        EXPECT_TRUE(PPLBookReader(model, "windows-1252").readDocument(stream));
        EXPECT_EQ(1, stream.closeCount());
        std::vector<std::string> out;
        const KXTextModel &main = *model.bookTextModel();
        for (int i = 0; i < main.paragraphCount(); ++i) {
            out.push_back(pplBookReaderDescribe(*main.paragraph(i)));
        }
        if (contents != nullptr) {
            *contents = paragraphTexts(*model.contentsModel());
        }
        return out;
    }

    FormatsScope scope;
};

TEST_F(PPLBookReaderTest, OpeningBlockAndBody) {
    EXPECT_EQ((std::vector<std::string>{"0:[0+][1+]My Book\r"}), read("PPL\r\nMy Book\r\n"));
    // An empty line is nothing at all, not a blank one.
    EXPECT_EQ((std::vector<std::string>{"0:[0+][1+]one", "0:[0+][1+]two"}),
              read("PPL\r\none\n\ntwo"));

    std::vector<std::string> contents;
    const std::vector<std::string> paragraphs =
        read("PPL\r\nTitle\r\n\r\n<* > kept here\r\n \t\r\n* Chapter 1\r\nText line\r\n"
             "\tIndented\r\n<* > dropped\r\n\r\n\r\n* Chapter 2\r\nEnd",
             &contents);
    const std::vector<std::string> expected = {
        "0:[0+][1+]Title\r",
        // The first blank line makes nothing; before the second the marker
        // is an opening-block line.
        "0:[0+][1+]<* > kept here\r",
        // Every blank line from the second on is an empty paragraph.
        "2:[0+]",
        // A heading ends the section before it, once that holds text.
        "5:",
        "0:[0+][2+]Chapter 1\r",
        "0:[0+][4+]Text line\r",
        "0:[0+]\tIndented\r",
        "2:[0+]",
        "2:[0+]",
        "5:",
        "0:[0+][2+]Chapter 2\r",
        "0:[0+][4+]End",
    };
    EXPECT_EQ(expected, paragraphs);
    ASSERT_EQ(2u, contents.size());
    EXPECT_NE(std::string::npos, contents[0].find("Chapter 1"));
    EXPECT_NE(std::string::npos, contents[1].find("Chapter 2"));
}

TEST_F(PPLBookReaderTest, LinesLongerThanABlockStayWhole) {
    const std::string longLine(5000, 'x');
    EXPECT_EQ((std::vector<std::string>{"0:[0+][1+]" + longLine, "0:[0+][1+]short"}),
              read("PPL\r\n" + longLine + "\nshort\n"));
    // A line cut by a block boundary right before its line feed.
    const std::string edge(2048 - 5 + 2048 - 1, 'y');
    EXPECT_EQ((std::vector<std::string>{"0:[0+][1+]" + edge, "0:[0+][1+]z"}),
              read("PPL\r\n" + edge + "\nz"));
}

TEST_F(PPLBookReaderTest, ConvertsTheEncodingAndFailsOnlyWhenTheStreamDoesNotOpen) {
    EXPECT_EQ((std::vector<std::string>{"0:[0+][1+]caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"}),
              read("PPL\r\ncaf\xE9 \x93quoted\x94"));
    // A zero byte does not hide the lines after it.
    EXPECT_EQ(2u, read(std::string("PPL\r\na\0b\nc\n", 12)).size());

    BookModel model(KXSharedPtr<BookRecord>(new BookRecord("")));
    KXMemoryInputStream closed("PPL\r\ntext", false);
    EXPECT_FALSE(PPLBookReader(model, "windows-1252").readDocument(closed));
    EXPECT_EQ(0, model.bookTextModel()->paragraphCount());
}

} // namespace
