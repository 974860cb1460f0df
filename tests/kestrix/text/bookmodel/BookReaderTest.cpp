#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BookModel.h"
#include "BookModelTestSupport.h"
#include "BookReader.h"
#include "ContentsModel.h"
#include "DummyEncodingConverter.h"
#include "KXEntryBytes.h"
#include "KXInputLimits.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextPlainModel.h"
#include "KXTextStyleEntry.h"
#include "KXTextTreeParagraph.h"

namespace {

class TestImage : public KXImage {
public:
    bool isSingle() const override { return true; }
    bool isValid() const override { return true; }
};

using Bytes = std::vector<unsigned char>;

Bytes u32(std::uint32_t value) {
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes str(const std::string &text) {
    return Bytes(text.begin(), text.end());
}

// Every text record of a paragraph, joined.
std::string bookReaderParagraphText(const KXTextParagraph &paragraph) {
    std::string text;
    for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
        if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
            const std::uint32_t length = KXEntryBytes::readUInt32(it.current() + 1);
            text.append(reinterpret_cast<const char *>(it.current() + 5), length);
        }
    }
    return text;
}

class BookReaderTest : public testing::Test {
protected:
    BookModelHooksScope hooks;
    BookModel model{KXSharedPtr<BookRecord>(new BookRecord("book.txt", "en"))};
    BookReader reader{model};

    std::string mainText() const { return describeModel(*model.bookTextModel()); }
    std::string contents() const { return describeModel(*model.contentsModel()); }
    ContentsModel &contentsModel() const {
        return static_cast<ContentsModel &>(*model.contentsModel());
    }
};

} // namespace

TEST_F(BookReaderTest, RowBytesAfterAScript) {
    reader.useMainTextModel();
    reader.pushTextKind(5);
    reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    reader.appendText("Hi");
    reader.appendText(" there");
    reader.appendControl(9, true);
    reader.appendText("x");
    reader.closeParagraph();
    reader.openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    reader.appendLinkControl(37, "http://a");
    reader.appendText("a");
    reader.appendControl(37, false);
    reader.closeParagraph();

    const Bytes expected = cat({{3, 11},
                                {1},
                                u32(8),
                                str("Hi there"),
                                {3, 19},
                                {1},
                                u32(1),
                                str("x"),
                                {3, 11},
                                {4, 37},
                                str("http://a"),
                                {0},
                                str("external"),
                                {0},
                                {1},
                                u32(1),
                                str("a"),
                                {3, 74}});
    const KXRowAllocator &rows = model.bookTextModel()->allocator();
    ASSERT_EQ(rows.rowCount(), 1u);
    EXPECT_EQ(Bytes(rows.row(0), rows.row(0) + expected.size()), expected);
    EXPECT_EQ(rows.offset(), expected.size());
    EXPECT_EQ(ClosedParagraphCount, 2);
    EXPECT_EQ(mainText(), "P0[C+5 T:Hi there C+9 T:x] | P0[C+5 L37:http://a:external T:a C-37]");
}

TEST_F(BookReaderTest, NothingIsWrittenWithoutModelOrParagraph) {
    reader.openParagraph(0); // no model yet
    reader.appendImageRef("pic", 0);
    EXPECT_EQ(model.bookTextModel()->paragraphCount(), 0);

    reader.useMainTextModel();
    reader.appendText("lost");
    reader.appendControl(5, true);
    reader.appendStyle(KXTextStyleEntry());
    reader.appendFixedSpace(2);
    reader.insertEndOfSectionParagraph(); // no paragraph: nothing
    EXPECT_EQ(model.bookTextModel()->paragraphCount(), 0);

    reader.openParagraph(0);
    reader.appendText("");
    reader.closeParagraph();
    // Neither the text before the paragraph nor the empty one armed the
    // section.
    reader.insertEndOfSectionParagraph();
    EXPECT_EQ(mainText(), "P0[]");
    EXPECT_FALSE(reader.popTextKind());
    reader.closeParagraph(); // none open: not counted
    EXPECT_EQ(ClosedParagraphCount, 1);
}

TEST_F(BookReaderTest, ParagraphsReopenTheKindsInForce) {
    reader.useMainTextModel();
    reader.pushTextKind(5);
    reader.pushTextKind(2);
    reader.pushTextKind(7);
    EXPECT_FALSE(reader.isKindStackEmpty());
    reader.openParagraph(0);
    reader.closeParagraph();
    EXPECT_TRUE(reader.popTextKind());
    reader.openParagraph(3);
    reader.closeParagraph();
    reader.clearKindStack();
    reader.openParagraph(0);
    reader.closeParagraph();
    EXPECT_EQ(mainText(), "P0[C+5 C+7] | P3[C+5] | P0[]");
}

TEST_F(BookReaderTest, PendingHyperlinks) {
    reader.useMainTextModel();
    reader.pushTextKind(4);
    reader.appendLinkControl(15, "note1"); // no paragraph: pending
    reader.openParagraph(0);
    reader.appendText("a");
    reader.closeParagraph();
    reader.openParagraph(0); // still pending
    reader.closeParagraph();
    reader.appendControl(15, false); // no paragraph: ends it
    reader.openParagraph(0);
    reader.appendLinkControl(20, "odd");
    reader.appendControl(21, false); // another kind: still pending
    reader.closeParagraph();
    reader.openParagraph(0);
    reader.appendLinkControl(16, "f");
    reader.appendLinkControl(38, "other.fb2");
    reader.closeParagraph();
    EXPECT_EQ(mainText(), "P0[C+4 L15:note1:internal T:a] | P0[C+4 L15:note1:internal] | "
                          "P0[C+4 L20:odd: C-21] | "
                          "P0[C+4 L20:odd: L16:f:internal L38:other.fb2:book]");
}

TEST_F(BookReaderTest, ImagesInsideAndOutsideParagraphs) {
    reader.useMainTextModel();
    reader.addImage("pic", KXSharedPtr<KXImage>(new TestImage()));
    KXSharedPtr<KXImage> second(new TestImage());
    reader.addImage("pic", second);
    EXPECT_EQ(model.imageMap().at("pic").get(), second.get());

    reader.pushTextKind(6);
    reader.appendLinkControl(15, "n");
    reader.appendImageRef("pic", -4);
    EXPECT_EQ(ClosedParagraphCount, 1);
    EXPECT_FALSE(reader.paragraphIsOpen());
    reader.openParagraph(0);
    reader.appendText("x");
    reader.appendImageRef("pic", 3);
    reader.appendText("y");
    reader.closeParagraph();
    EXPECT_EQ(mainText(), "P0[C+6 L15:n:internal C+10 I:pic@-4 C-10] | "
                          "P0[C+6 L15:n:internal T:x I:pic@3 T:y]");
}

TEST_F(BookReaderTest, FixedSpaceGoesInFrontOfBufferedText) {
    reader.useMainTextModel();
    reader.openParagraph(0);
    reader.appendText("text");
    reader.appendFixedSpace(3);
    KXTextStyleEntry style;
    style.setAlignmentType(2);
    reader.appendStyle(style);
    reader.closeParagraph();
    EXPECT_EQ(mainText(), "P0[F3 T:text S]");
}

TEST_F(BookReaderTest, SpecialParagraphsOnlyBehindContent) {
    reader.useMainTextModel();
    reader.setInsideTitle(true);
    reader.openParagraph(0);
    reader.appendText("Title");
    reader.closeParagraph();
    reader.setInsideTitle(false);
    reader.insertEndOfSectionParagraph(); // a title is no content
    reader.openParagraph(0);
    reader.appendText("body");
    reader.closeParagraph();
    reader.insertEndOfSectionParagraph();
    reader.insertEndOfSectionParagraph();
    reader.openParagraph(0);
    reader.appendText("more");
    reader.closeParagraph();
    reader.insertEndOfTextParagraph();
    EXPECT_EQ(mainText(), "P0[T:Title] | P0[T:body] | P5[] | P0[T:more] | P6[]");
}

TEST_F(BookReaderTest, LinkTargets) {
    reader.addLinkTarget("none"); // no model: nothing
    reader.useMainTextModel();
    reader.openParagraph(0);
    reader.addLinkTarget("open");
    reader.closeParagraph();
    reader.addLinkTarget("between");
    reader.addLinkTarget("open"); // the first target stays
    reader.useFootnoteModel("n1");
    reader.openParagraph(0);
    reader.addLinkTarget("n1");
    reader.closeParagraph();

    EXPECT_EQ(model.findLabel("open").paragraphNumber, 0);
    EXPECT_EQ(model.findLabel("open").model.get(), model.bookTextModel().get());
    EXPECT_EQ(model.findLabel("between").paragraphNumber, 1);
    EXPECT_EQ(model.findLabel("n1").model.get(), model.footnoteMap().at("n1").get());
    EXPECT_EQ(model.findLabel("n1").paragraphNumber, 0);
    EXPECT_TRUE(model.findLabel("none").model.isNull());
    EXPECT_EQ(model.findLabel("none").paragraphNumber, -1);
}

TEST_F(BookReaderTest, FootnoteModels) {
    reader.useFootnoteModel("a");
    reader.openParagraph(0);
    reader.appendText("first");
    reader.closeParagraph();
    reader.useMainTextModel();
    reader.openParagraph(0);
    reader.closeParagraph();
    reader.useFootnoteModel("a");
    reader.openParagraph(0);
    reader.appendText("second");
    reader.closeParagraph();
    ASSERT_EQ(model.footnoteMap().size(), 1u);
    const KXTextModel &footnote = *model.footnoteMap().at("a");
    EXPECT_EQ(describeModel(footnote), "P0[T:first] | P0[T:second]");
    EXPECT_EQ(footnote.allocator().rowSize(), 8192u);
    EXPECT_EQ(footnote.language(), "en");
    EXPECT_EQ(footnote.kind(), 0);
    reader.releaseTextModel();
    EXPECT_TRUE(reader.currentTextModel().isNull());
}

// Text still buffered when the reader switches to a model without
// paragraphs has nowhere to go and is dropped.
TEST_F(BookReaderTest, SwitchingModelsWithAnOpenParagraphDropsItsText) {
    reader.useMainTextModel();
    reader.openParagraph(0);
    reader.appendText("kept?");
    reader.useFootnoteModel("new");
    reader.appendControl(5, true);
    reader.appendImageRef("pic", 0);
    reader.appendFixedSpace(1);
    reader.closeParagraph();
    EXPECT_EQ(mainText(), "P0[]");
    EXPECT_EQ(model.footnoteMap().at("new")->paragraphCount(), 0);
}

TEST_F(BookReaderTest, BufferedTextIsDroppedAtDestruction) {
    {
        BookReader local(model);
        local.useMainTextModel();
        local.openParagraph(0);
        local.appendText("never written");
    }
    EXPECT_EQ(mainText(), "P0[]");
}

TEST_F(BookReaderTest, ContentsTree) {
    reader.useMainTextModel();
    reader.openContentsEntry(-1); // A, at paragraph 0
    EXPECT_TRUE(reader.contentsParagraphIsOpen());
    reader.openContentsEntry(7); // A.1 before A got text: A gets "..."
    reader.appendContentsText("One", 0);
    reader.closeContentsEntry();
    EXPECT_FALSE(reader.contentsParagraphIsOpen());
    reader.appendContentsText(" late", 0); // for A, lands in A.1
    reader.closeContentsEntry();
    reader.openParagraph(0);
    reader.closeParagraph();
    reader.openContentsEntry(-1); // B, at paragraph 1
    reader.closeContentsEntry();  // no text: "..."

    EXPECT_EQ(contents(), "P1[C+23 T:...] | P1[C+23 T:One late] | P1[C+23 T:...]");
    ContentsModel &tree = contentsModel();
    auto *a = static_cast<KXTextTreeParagraph *>(tree.paragraph(0));
    auto *a1 = static_cast<KXTextTreeParagraph *>(tree.paragraph(1));
    auto *b = static_cast<KXTextTreeParagraph *>(tree.paragraph(2));
    EXPECT_EQ(a1->parent(), a);
    EXPECT_EQ(b->parent(), tree.root());
    EXPECT_EQ(tree.reference(a), 0);
    EXPECT_EQ(tree.reference(a1), 7);
    EXPECT_EQ(tree.reference(b), 1);

    reader.setContentsTarget(1, 42);
    reader.setContentsTarget(3, 9); // == count: nothing
    reader.setContentsTarget(-1, 9);
    EXPECT_EQ(tree.reference(a1), 42);
    EXPECT_EQ(tree.paragraphCount(), 3);

    // Only while the main text is current.
    reader.useFootnoteModel("f");
    reader.openContentsEntry(-1);
    reader.closeContentsEntry();
    EXPECT_EQ(tree.paragraphCount(), 3);
}

TEST(ContentsModelTest, References) {
    ContentsModel model("en");
    KXTextTreeParagraph *first = model.createParagraph(nullptr);
    KXTextTreeParagraph *second = model.createParagraph(first);
    EXPECT_EQ(model.reference(first), -1);
    model.setReference(second, 4);
    model.setReference(first, 3);
    model.setReference(second, 5);
    EXPECT_EQ(model.reference(first), 3);
    EXPECT_EQ(model.reference(second), 5);
    EXPECT_EQ(model.reference(nullptr), -1);
    EXPECT_EQ(model.kind(), 1);
    EXPECT_EQ(model.allocator().rowSize(), 8192u);
}

TEST_F(BookReaderTest, SpecialParagraphLeavesTheOpenParagraphAlone) {
    reader.useMainTextModel();
    reader.openParagraph(0);
    reader.appendText("body");
    reader.insertEndOfSectionParagraph(); // buffered text is not flushed
    EXPECT_TRUE(reader.paragraphIsOpen());
    reader.closeParagraph();
    EXPECT_EQ(mainText(), "P0[] | P5[T:body]");
}

// A text without paragraph breaks (one line of a plain text, one element of
// a page) goes on in new paragraphs of at most 64 KB (plus the piece that
// crossed the bound), cut at a space where it has one, with the kinds in
// force; no byte is lost.
TEST_F(BookReaderTest, AParagraphOfAWholeBookGoesOnInNewOnes) {
    reader.useMainTextModel();
    reader.pushTextKind(5);
    reader.openParagraph(0);
    std::string all;
    const std::string words = std::string(1000, 'w') + " " + std::string(999, 'x');
    for (int i = 0; i < 100; ++i) {
        reader.appendText(words);
        all += words;
    }
    const std::string word(70000, 'y');
    reader.appendText(word);
    reader.appendText(word);
    all += word + word;
    reader.closeParagraph();
    const KXTextModel &text = *model.bookTextModel();
    // Cuts at spaces, each paragraph within the bound and the word it falls
    // in (up to 2,000 bytes here), but inside the long words, which are cut
    // at the bound.
    ASSERT_GT(text.paragraphCount(), 2);
    std::string joined;
    for (int i = 0; i < text.paragraphCount(); ++i) {
        const std::string piece = bookReaderParagraphText(*text.paragraph(i));
        EXPECT_LE(piece.size(), BookReader::MAX_PARAGRAPH_BYTES + 2000) << i;
        if (i + 1 < text.paragraphCount() && piece.back() != ' ') {
            // Only the long words are cut inside.
            EXPECT_EQ(bookReaderParagraphText(*text.paragraph(i + 1))[0], 'y') << i;
        }
        joined += piece;
    }
    EXPECT_EQ(joined, all);
    EXPECT_EQ(bookReaderParagraphText(*text.paragraph(0)).back(), ' ');
    const std::string described = mainText();
    std::size_t kinds = 0;
    for (std::size_t at = 0; (at = described.find("C+5", at)) != std::string::npos; ++at) {
        ++kinds;
    }
    EXPECT_EQ(kinds, static_cast<std::size_t>(text.paragraphCount()));
}

// A text given in pieces larger than the bound (a plain text without line
// ends, handed over 64 KB at a time) is cut as finely as one given a word
// at a time: its paragraphs stay within the bound, and no byte is lost; a
// word of a whole book is cut between its characters.
TEST_F(BookReaderTest, LargePiecesAreCutWithinTheBound) {
    for (const std::string unit : {"a ", "\xD0\xB6"}) {
        BookModel book{KXSharedPtr<BookRecord>(new BookRecord("book.txt", "ru"))};
        BookReader builder{book};
        builder.useMainTextModel();
        std::string piece;
        while (piece.size() < 65536) {
            piece += unit;
        }
        builder.openParagraph(0);
        for (int i = 0; i < 4; ++i) {
            builder.appendText(piece);
        }
        builder.closeParagraph();
        const KXTextModel &text = *book.bookTextModel();
        std::string joined;
        for (int i = 0; i < text.paragraphCount(); ++i) {
            const std::string paragraph = bookReaderParagraphText(*text.paragraph(i));
            EXPECT_LE(paragraph.size(), BookReader::MAX_PARAGRAPH_BYTES) << i;
            // Whole characters: a two-byte letter starts every paragraph.
            EXPECT_NE(static_cast<unsigned char>(paragraph[0]) & 0xC0, 0x80) << i;
            joined += paragraph;
        }
        EXPECT_EQ(joined.size(), 4 * piece.size());
        EXPECT_GE(static_cast<std::size_t>(text.paragraphCount()),
                  4 * piece.size() / BookReader::MAX_PARAGRAPH_BYTES);
    }
}

// What one book's model holds ends at the engine's bound, whatever the book
// is made of: long lines, empty lines by the million (which the model stores
// as one shared paragraph, yet the layout pages one by one), paragraphs of
// one letter, styles, link targets, or text spread over chapters and
// footnotes, each of which alone stays under it. The memory the models hold
// (their rows, their paragraphs' places and objects) stays within the bound,
// whatever was given beyond it is dropped, and the model says the book is
// cut.
TEST(BookReaderBudgetTest, WhatABookHoldsEndsAtTheBound) {
    using Unit = std::function<void(BookReader &, int)>;
    const std::string line(4096, 'z');
    const struct {
        const char *what;
        Unit unit;
    } cases[] = {
        {"lines of text",
         [&line](BookReader &reader, int) {
             reader.openParagraph(0);
             reader.appendText(line);
             reader.closeParagraph();
         }},
        {"empty lines",
         [](BookReader &reader, int) {
             reader.openParagraph(0);
             reader.appendText("\n");
             reader.closeParagraph();
         }},
        {"one-letter paragraphs",
         [](BookReader &reader, int) {
             reader.openParagraph(0);
             reader.appendText("a");
             reader.closeParagraph();
         }},
        {"styles",
         [](BookReader &reader, int) {
             reader.openParagraph(0);
             for (int i = 0; i < 50; ++i) {
                 reader.appendStyle(KXTextStyleEntry());
             }
             reader.closeParagraph();
         }},
        {"link targets",
         [](BookReader &reader, int i) {
             reader.openParagraph(0);
             reader.addLinkTarget("note-" + std::to_string(i));
             reader.appendText("a");
             reader.closeParagraph();
         }},
        {"chapters and footnotes",
         [&line](BookReader &reader, int i) {
             if (i % 2 == 0) {
                 reader.useMainTextModel();
             } else {
                 reader.useFootnoteModel("n" + std::to_string(i % 64));
             }
             reader.openParagraph(0);
             reader.appendText(line);
             reader.closeParagraph();
         }},
    };
    const std::size_t bound = KXInputLimits::MaxBookModelSize;
    for (const auto &c : cases) {
        BookModelHooksScope hooks;
        BookModel model{KXSharedPtr<BookRecord>(new BookRecord("book.txt", "en"))};
        {
            BookReader reader{model};
            reader.useMainTextModel();
            // Well past the bound: the cheapest unit costs its paragraph.
            const int units = static_cast<int>(2 * bound / sizeof(KXTextParagraph));
            int after = -1;
            for (int i = 0; i < units && after != 0; ++i) {
                c.unit(reader, i);
                // Some more once it is full, to see that they are dropped.
                after = reader.isModelFull() ? (after < 0 ? 1000 : after - 1) : -1;
            }
            EXPECT_EQ(after, 0) << c.what;
        }
        std::size_t rows = model.bookTextModel()->allocator().allocatedSize() +
                           model.contentsModel()->allocator().allocatedSize();
        std::size_t paragraphs = static_cast<std::size_t>(model.bookTextModel()->paragraphCount());
        for (const auto &note : model.footnoteMap()) {
            rows += note.second->allocator().allocatedSize();
            paragraphs += static_cast<std::size_t>(note.second->paragraphCount());
        }
        const std::size_t held = rows + paragraphs * (sizeof(void *) + sizeof(KXTextParagraph)) +
                                 model.labelMap().size() * 64;
        EXPECT_LE(held, bound + bound / 16) << c.what;
        EXPECT_GT(held, bound / 2) << c.what;
        // The cut is never silent: the model says the book is shown cut.
        EXPECT_TRUE(model.isTextCut()) << c.what;
    }
}

// A book within the bound is whole, and says so.
TEST_F(BookReaderTest, ABookWithinTheBoundIsNotCut) {
    reader.useMainTextModel();
    for (int i = 0; i < 1000; ++i) {
        reader.openParagraph(0);
        reader.appendText(std::string(4096, 'w'));
        reader.closeParagraph();
    }
    EXPECT_FALSE(model.isTextCut());
}

// Text converted straight into the open paragraph's buffer must land where
// appendText and appendContentsText would put the converted text: the same
// records, the same cuts, the same contents texts, the same answer.
TEST(BookReaderConvertedTextTest, GoesWhereAppendTextWouldPutIt) {
    using Append = std::function<bool(BookReader &, const std::string &)>;
    const Append throughText = [](BookReader &reader, const std::string &text) {
        reader.appendText(text);
        reader.appendContentsText(text, 0);
        return !text.empty();
    };
    const Append converted = [](BookReader &reader, const std::string &text) {
        DummyEncodingConverter converter;
        return reader.appendConvertedText(converter, text.data(), text.data() + text.size());
    };
    const std::string piece = std::string(1999, 'p') + " ";
    const struct {
        const char *name;
        std::function<void(BookReader &, const Append &)> script;
    } cases[] = {
        {"pieces of one paragraph",
         [](BookReader &reader, const Append &append) {
             reader.openParagraph(0);
             append(reader, "one ");
             append(reader, "");
             reader.appendControl(17, true);
             append(reader, "two");
             reader.closeParagraph();
         }},
        {"no paragraph open",
         [](BookReader &reader, const Append &append) {
             append(reader, "dropped");
             reader.openParagraph(0);
             reader.closeParagraph();
         }},
        {"inside a contents entry",
         [](BookReader &reader, const Append &append) {
             reader.openContentsEntry(-1);
             reader.openParagraph(0);
             append(reader, "Chapter");
             append(reader, " one");
             reader.closeParagraph();
             reader.closeContentsEntry();
             reader.openParagraph(0);
             append(reader, "text");
             reader.closeParagraph();
         }},
        {"a contents entry's one text",
         [](BookReader &reader, const Append &append) {
             reader.openParagraph(0);
             ContentsTextState = 1;
             append(reader, "taken");
             append(reader, "not taken");
             ContentsTextState = 0;
             reader.closeParagraph();
         }},
        {"a paragraph past its bound",
         [&piece](BookReader &reader, const Append &append) {
             reader.pushTextKind(5);
             reader.openParagraph(0);
             for (int i = 0; i < 70; ++i) {
                 append(reader, piece);
             }
             reader.closeParagraph();
         }},
        {"a title's text is no section content",
         [](BookReader &reader, const Append &append) {
             reader.openParagraph(0);
             reader.setInsideTitle(true);
             append(reader, "Title");
             reader.closeParagraph();
             reader.insertEndOfSectionParagraph();
             reader.setInsideTitle(false);
             reader.openParagraph(0);
             append(reader, "body");
             reader.closeParagraph();
             reader.insertEndOfSectionParagraph();
         }},
    };
    for (const auto &c : cases) {
        std::string described[2];
        std::string contents[2];
        std::vector<bool> answers[2];
        const Append *appends[2] = {&throughText, &converted};
        for (int way = 0; way < 2; ++way) {
            BookModelHooksScope hooks;
            BookModel model{KXSharedPtr<BookRecord>(new BookRecord("book.txt", "en"))};
            BookReader reader{model};
            reader.useMainTextModel();
            c.script(reader, [&](BookReader &r, const std::string &text) {
                answers[way].push_back((*appends[way])(r, text));
                return answers[way].back();
            });
            described[way] = describeModel(*model.bookTextModel());
            contents[way] = describeModel(*model.contentsModel());
        }
        EXPECT_EQ(described[1], described[0]) << c.name;
        EXPECT_EQ(contents[1], contents[0]) << c.name;
        EXPECT_EQ(answers[1], answers[0]) << c.name;
        EXPECT_NE(described[0], "") << c.name;
    }
}

// Kinds and styles nested past what a paragraph holds open are left out
// with their ends: the text inside them is written, the ends of those kept
// close them, and a kind opened after them is written again.
TEST_F(BookReaderTest, NestingPastTheBoundIsLeftOutWithItsEnds) {
    const int depth = static_cast<int>(BookReader::MaxOpenEntries) + 36;
    reader.useMainTextModel();
    reader.openParagraph(0);
    KXTextStyleEntry style;
    for (int i = 0; i < depth; ++i) {
        if (i % 2 == 0) {
            reader.appendControl(5, true);
        } else {
            reader.appendStyle(style);
        }
    }
    reader.appendText("deep");
    for (int i = 0; i < depth; ++i) {
        reader.appendControl(5, false);
    }
    reader.appendControl(7, true);
    reader.appendText("after");
    reader.appendControl(7, false);
    reader.closeParagraph();
    const std::string text = mainText();
    std::size_t starts = 0;
    std::size_t ends = 0;
    for (std::size_t at = text.find("C+5"); at != std::string::npos;
         at = text.find("C+5", at + 1)) {
        ++starts;
    }
    for (std::size_t at = text.find("C-5"); at != std::string::npos;
         at = text.find("C-5", at + 1)) {
        ++ends;
    }
    EXPECT_EQ(starts, BookReader::MaxOpenEntries / 2) << text;
    EXPECT_EQ(ends, BookReader::MaxOpenEntries) << text;
    EXPECT_NE(text.find("T:deep"), std::string::npos) << text;
    EXPECT_NE(text.find("C+7 T:after C-7]"), std::string::npos) << text;

    // The kinds pushed for every paragraph are bounded alike.
    for (int i = 0; i < depth; ++i) {
        reader.pushTextKind(9);
    }
    reader.openParagraph(0);
    reader.closeParagraph();
    for (int i = 0; i < depth; ++i) {
        EXPECT_TRUE(reader.popTextKind());
    }
    EXPECT_TRUE(reader.isKindStackEmpty());
    const std::string last = mainText().substr(mainText().rfind(" | "));
    std::size_t pushed = 0;
    for (std::size_t at = last.find("C+9"); at != std::string::npos;
         at = last.find("C+9", at + 1)) {
        ++pushed;
    }
    EXPECT_EQ(pushed, BookReader::MaxOpenEntries);
}

// Contents entries nested past the tree's bound stand beside the deepest
// one kept: every entry is there, none deeper than the bound, and the
// entry after them all is at the top again.
TEST_F(BookReaderTest, ContentsNestedPastTheBoundStandSideBySide) {
    const int depth = static_cast<int>(BookReader::MaxContentsDepth) + 20;
    reader.useMainTextModel();
    for (int i = 0; i < depth; ++i) {
        reader.openContentsEntry(i);
        reader.appendContentsText("Level " + std::to_string(i), 0);
    }
    for (int i = 0; i < depth; ++i) {
        reader.closeContentsEntry();
    }
    reader.openContentsEntry(-1);
    reader.appendContentsText("Top", 0);
    reader.closeContentsEntry();
    ContentsModel &tree = contentsModel();
    ASSERT_EQ(tree.paragraphCount(), depth + 1);
    int deepest = 0;
    for (int i = 0; i < depth; ++i) {
        deepest = std::max(deepest, static_cast<KXTextTreeParagraph *>(tree.paragraph(i))->depth());
    }
    EXPECT_EQ(deepest, static_cast<KXTextTreeParagraph *>(
                           tree.paragraph(static_cast<int>(BookReader::MaxContentsDepth) - 1))
                           ->depth());
    EXPECT_EQ(static_cast<KXTextTreeParagraph *>(tree.paragraph(depth))->parent(), tree.root());
    EXPECT_NE(contents().find("T:Level " + std::to_string(depth - 1)), std::string::npos);
}
