/*
 * Builds text models record by record and checks both the bytes that land in the allocator's rows
 * and what a reader gets back from them. A test opens a paragraph with createParagraph, the append
 * calls then write to the last paragraph, and the result is compared as raw row bytes, offsets and
 * row counts, or walked with KXTextParagraphIterator. Small row sizes make records part across
 * rows, move or grow. Later tests cover tree paragraphs, blank paragraphs that share one object,
 * and rows freed while the text is still being built.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KXEntryBytes.h"
#include "KXHandleTable.h"
#include "KXLibrary.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextPlainModel.h"
#include "KXTextStyleEntry.h"
#include "KXTextTreeModel.h"
#include "KXTextTreeParagraph.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies count bytes from the start of a row. Nothing here compares count with the row's size, so
// the caller must ask for no more than was written there.
Bytes rowBytes(const KXTextModel &model, std::size_t row, std::size_t count) {
    const unsigned char *start = model.allocator().row(row);
    return Bytes(start, start + count);
}

// Copied in the machine's own byte order, so the expected bytes agree with numbers a record stores
// in that order too.
Bytes u32(std::uint32_t value) {
    Bytes bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// The signed value keeps its bit pattern: -2 gives the bytes 0xFE and 0xFF, in the order the
// machine stores them.
Bytes i16(std::int16_t value) {
    Bytes bytes(2);
    std::memcpy(bytes.data(), &value, 2);
    return bytes;
}

// Joins the parts in order. A braced part such as {4, 44} is two bytes, 4 and 44, and not four
// bytes of 44, because braces pick the vector's list constructor.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The bytes of the text without a closing 0. A test adds {0} itself where a record ends its string
// that way; a text record has a length instead.
Bytes str(const std::string &text) {
    return Bytes(text.begin(), text.end());
}

// Every text record of a paragraph, joined.
std::string paragraphText(const KXTextParagraph &paragraph) {
    std::string text;
    KXTextParagraphIterator it(paragraph);
    for (; !it.atEnd(); it.next()) {
        if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
            // A text record is its code byte, a 4-byte length and the characters, so the length is
            // read at 1 and the text starts at 5.
            const std::uint32_t length = KXEntryBytes::readUInt32(it.current() + 1);
            text.append(reinterpret_cast<const char *>(it.current() + 5), length);
        }
    }
    return text;
}

// The record codes in reading order. The iterator crosses from row to row by itself, so the 0 that
// ends a row never shows up in this list.
std::vector<int> paragraphCodes(const KXTextParagraph &paragraph) {
    std::vector<int> codes;
    KXTextParagraphIterator it(paragraph);
    for (; !it.atEnd(); it.next()) {
        codes.push_back(it.code());
    }
    return codes;
}

} // namespace

TEST(KXTextModelTest, EveryRecordKindHasItsByteLayout) {
    KXTextPlainModel model("en", 4096);
    model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    KXImageMap images;
    model.appendTextEntry("abc");
    model.appendImageEntry("pic", &images, -3);
    model.appendControlEntry(5, true);
    // The second byte of a control record is the kind doubled, plus 1 for a start: 5 gives 11 when
    // it starts and 10 when it ends. 133 doubled is 266, which cut to a byte is 10 again, so the
    // high bit of the kind is lost.
    model.appendControlEntry(5 + 128, false);               // only 7 bits stay
    // 300 cut to 8 bits is 44, the byte expected after the record code 4.
    model.appendLinkControlEntry(300, "note1", "internal"); // only 8 bits stay
    KXTextStyleEntry style;
    style.setLength(KXTextStyleEntry::LENGTH_LEFT_INDENT, -2, KXTextStyleEntry::SIZE_UNIT_EM_100);
    style.setLength(KXTextStyleEntry::LENGTH_SPACE_AFTER, 300, KXTextStyleEntry::SIZE_UNIT_PERCENT);
    style.setAlignmentType(3);
    style.setFontModifier(KXTextStyleEntry::FONT_MODIFIER_ITALIC, true);
    style.setFontModifier(KXTextStyleEntry::FONT_MODIFIER_BOLD, false);
    style.setFontSizeMagnification(-2);
    model.appendStyleEntry(style);
    style.setFontFamily("Serif");
    model.appendStyleEntry(style);
    model.appendFixedSpaceEntry(7);
    model.appendBidiResetEntry();

    // The record holds a number standing for the image map, not the map itself. The comparison
    // relies on the table answering with the same number for the same map as it did during the
    // append.
    const std::uint32_t mapHandle = KXHandleTable::imageMaps().handleFor(&images);
    // A style body is a 4-byte mask, five lengths of a unit byte and a 16-bit value each, and four
    // single bytes: 4 + 15 + 4 = 23. The left indent is the first length and matches bit 0 of
    // 0x71; the space after is the fifth and matches bit 4. Lengths that were not set still take
    // their place, as zeros, and the last byte, 0xFE, is the magnification of -2.
    const Bytes styleBody = cat({u32(0x71),
                                 {1},
                                 i16(-2),
                                 {0},
                                 i16(0),
                                 {0},
                                 i16(0),
                                 {0},
                                 i16(0),
                                 {3},
                                 i16(300),
                                 {3, 2, 3, 0xFE}});
    // Setting a family adds bit 7 to the mask, 0x71 + 0x80 = 0xF1, and puts the name and a 0
    // behind the body. Skipping 4 bytes of styleBody leaves out the old mask.
    const Bytes styleWithFamily =
        cat({{5}, u32(0xF1), Bytes(styleBody.begin() + 4, styleBody.end()), str("Serif"), {0}});
    const Bytes expected = cat({{1},
                                u32(3),
                                str("abc"),
                                {2},
                                u32(mapHandle),
                                i16(-3),
                                str("pic"),
                                {0},
                                {3, 11},
                                {3, 10},
                                {4, 44},
                                str("note1"),
                                {0},
                                str("internal"),
                                {0},
                                {5},
                                styleBody,
                                styleWithFamily,
                                {6, 7},
                                {7}});
    EXPECT_EQ(rowBytes(model, 0, expected.size()), expected);
    EXPECT_EQ(model.paragraph(0)->entryCount(), 9u);
    EXPECT_EQ(model.paragraph(0)->firstEntry(), model.allocator().row(0));
    EXPECT_EQ(model.allocator().offset(), expected.size());
    // The last record is the bidi reset, a single code byte, so it begins one byte before the end
    // of what was written.
    EXPECT_EQ(model.lastEntry(), model.allocator().row(0) + expected.size() - 1);
    EXPECT_EQ(paragraphCodes(*model.paragraph(0)), (std::vector<int>{1, 2, 3, 3, 4, 5, 5, 6, 7}));
}

TEST(KXTextModelTest, RecordSizes) {
    struct Case {
        const char *name;
        // A plain function pointer, which a lambda converts to only when it captures nothing.
        void (*append)(KXTextModel &);
        std::size_t size;
    };
    // Static because the lambdas below name it without capturing it; as an ordinary local it would
    // not compile.
    static KXImageMap images;
    // The sizes add up from the layouts. An image is 1 + 4 + 2 bytes, its id and a 0: 8 for an
    // empty id, 12 for four letters. A link is 2 bytes and two strings with a 0 each, so 4 when
    // both are empty. Text is 5 bytes and its characters, so "hello" takes 10.
    const Case cases[] = {
        {"image with empty id", [](KXTextModel &m) { m.appendImageEntry("", &images, 0); }, 8},
        {"image id of 4", [](KXTextModel &m) { m.appendImageEntry("abcd", &images, 0); }, 12},
        {"hyperlink, empty label and type",
         [](KXTextModel &m) { m.appendLinkControlEntry(15, "", ""); }, 4},
        {"style without family", [](KXTextModel &m) { m.appendStyleEntry(KXTextStyleEntry()); },
         24},
        {"style, family of 5",
         [](KXTextModel &m) {
             KXTextStyleEntry s;
             s.setFontFamily("Arial");
             m.appendStyleEntry(s);
         },
         30},
        {"style, bit 7 and empty family",
         [](KXTextModel &m) {
             // An empty family is still a family that was set: the record gains the closing 0 of
             // the name, 24 + 1 = 25 bytes, and the reader has to step over it.
             KXTextStyleEntry s;
             s.setFontFamily("");
             m.appendStyleEntry(s);
         },
         25},
        {"control", [](KXTextModel &m) { m.appendControlEntry(9, true); }, 2},
        {"fixed space", [](KXTextModel &m) { m.appendFixedSpaceEntry(3); }, 2},
        {"bidi reset", [](KXTextModel &m) { m.appendBidiResetEntry(); }, 1},
        {"text", [](KXTextModel &m) { m.appendTextEntry("hello"); }, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KXTextPlainModel model("en", 4096);
        // A paragraph has to be open before a record is appended; a new model has none.
        model.createParagraph(0);
        c.append(model);
        EXPECT_EQ(model.allocator().offset(), c.size);
        // The iterator steps over the record onto the next one.
        model.appendFixedSpaceEntry(42);
        KXTextParagraphIterator it(*model.paragraph(0));
        it.next();
        ASSERT_FALSE(it.atEnd());
        EXPECT_EQ(it.current(), model.allocator().row(0) + c.size);
        EXPECT_EQ(it.code(), KXTextParagraphEntry::FIXED_HSPACE_ENTRY);
        EXPECT_EQ(it.current()[1], 42);
    }
}

TEST(KXTextModelTest, RecordsThatDoNotFitStartTheNextRow) {
    KXTextPlainModel model("en", 20);
    model.createParagraph(0);
    model.appendTextEntry("0123456789"); // 15 bytes: 15 + 5 fits 20
    EXPECT_EQ(model.allocator().rowCount(), 1u);
    model.appendControlEntry(5, true); // 15 + 2 + 5 > 20
    ASSERT_EQ(model.allocator().rowCount(), 2u);
    const unsigned char *first = model.allocator().row(0);
    const unsigned char *second = model.allocator().row(1);
    // A 0 where a record code would stand marks the end of the row, and nextRow follows it to the
    // row after. The 5 bytes counted on top of each record are what keeps room for this mark
    // behind the last one.
    EXPECT_EQ(first[15], 0);
    EXPECT_EQ(KXRowAllocator::nextRow(first + 15), second);
    EXPECT_EQ(second[0], KXTextParagraphEntry::CONTROL_ENTRY);
    // The offset counts within the row being written, so it starts over with each new row: only
    // the control's 2 bytes are in it.
    EXPECT_EQ(model.allocator().offset(), 2u);

    // A record larger than the row size gets a row of its size + 5 alone.
    model.appendTextEntry(std::string(40, 'x')); // grows? no: last entry is a control
    ASSERT_EQ(model.allocator().rowCount(), 3u);
    EXPECT_EQ(model.allocator().currentRowSize(), 50u);
    model.appendControlEntry(5, false);
    // The long row has nothing to spare, 45 + 2 + 5 is more than 50, so even a 2-byte control goes
    // to another row.
    ASSERT_EQ(model.allocator().rowCount(), 4u);
    EXPECT_EQ(model.allocator().row(3)[0], KXTextParagraphEntry::CONTROL_ENTRY);
    EXPECT_EQ(KXRowAllocator::nextRow(model.allocator().row(2) + 45), model.allocator().row(3));

    EXPECT_EQ(paragraphCodes(*model.paragraph(0)), (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(paragraphText(*model.paragraph(0)), "0123456789" + std::string(40, 'x'));
    EXPECT_EQ(model.paragraph(0)->textLength(), 50u);
}

TEST(KXTextModelTest, TextAppendsGrowOneRecordEvenAcrossRows) {
    KXTextPlainModel model("en", 32);
    model.createParagraph(0);
    model.appendControlEntry(3, true);
    // The first paragraph leaves its 2-byte control in row 0, so the text record of this one does
    // not begin its row and has to move once it outgrows it.
    model.createParagraph(0);
    model.appendTextEntry("hello "); // at 2, 11 bytes
    model.appendTextEntry("world");  // 16 bytes: still fits
    EXPECT_EQ(model.paragraph(1)->entryCount(), 1u);
    EXPECT_EQ(model.allocator().rowCount(), 1u);
    // The text is now 6 + 5 + 1 + 9 = 21 characters, a record of 26 bytes. Begun at 2 it would
    // need 2 + 26 + 5 = 33 bytes of a 32-byte row.
    model.appendTextPieces({"!", "", " and more"}); // 26 bytes from 2: moves
    ASSERT_EQ(model.allocator().rowCount(), 2u);
    EXPECT_EQ(model.paragraph(1)->entryCount(), 1u);
    // The moved record was the paragraph's first, so the paragraph's own pointer has to move with
    // it; left behind, it would point at the row end now written in row 0.
    EXPECT_EQ(model.paragraph(1)->firstEntry(), model.allocator().row(1));
    // The old row ends where the moved record began.
    EXPECT_EQ(model.allocator().row(0)[2], 0);
    EXPECT_EQ(KXRowAllocator::nextRow(model.allocator().row(0) + 2), model.allocator().row(1));
    EXPECT_EQ(paragraphText(*model.paragraph(1)), "hello world! and more");
    EXPECT_EQ(model.allocator().offset(), 26u);

    // A paragraph that starts in one row and grows its last record into the
    // next is still read without a gap.
    model.createParagraph(0);
    // The row is filled to 26, and 26 + 2 + 5 = 33 is past 32, so this control opens the third
    // row.
    model.appendControlEntry(4, true);
    model.appendTextEntry("ab");
    // 26 letters make a record of 31 bytes; behind the control that is 2 + 31 + 5 = 38, so it
    // moves to a fourth row, made 31 + 5 = 36 bytes long to hold it. The control stays in the
    // third row.
    model.appendTextEntry("cdefghijklmnopqrstuvwxyz");
    ASSERT_EQ(model.allocator().rowCount(), 4u);
    EXPECT_EQ(model.allocator().currentRowSize(), 36u);
    EXPECT_EQ(paragraphCodes(*model.paragraph(2)), (std::vector<int>{3, 1}));
    EXPECT_EQ(paragraphText(*model.paragraph(2)), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(paragraphText(*model.paragraph(1)), "hello world! and more");
}

// A text record that grows piece by piece far beyond the row size (a word
// of megabytes) grows its own row, to twice what it needs: the model holds
// a small multiple of the text, not every size it passed through, and the
// row before still leads to it.
TEST(KXTextModelTest, ATextRecordGrowingAloneStaysLinear) {
    KXTextPlainModel model("en", 32);
    model.createParagraph(0);
    model.appendControlEntry(3, true);
    model.appendTextEntry(std::string(40, 'a')); // a row of its own
    std::string all(40, 'a');
    for (int i = 0; i < 20000; ++i) {
        model.appendTextEntry("0123456789");
        all += "0123456789";
    }
    EXPECT_EQ(paragraphText(*model.paragraph(0)), all);
    // However often the long record is given more room, it keeps its place as the second row.
    EXPECT_EQ(model.allocator().rowCount(), 2u);
    // At the end the text is 200,040 bytes. A row of up to twice the need stays well below three
    // times that, while keeping each outgrown row would not.
    EXPECT_LT(model.allocator().allocatedSize(), 3 * all.size());
    // Growing can put the row at another address, so the link at the end of row 0, behind its
    // 2-byte control, must be brought up to date each time.
    EXPECT_EQ(KXRowAllocator::nextRow(model.allocator().row(0) + 2), model.allocator().row(1));
    model.appendControlEntry(3, false);
    EXPECT_EQ(paragraphCodes(*model.paragraph(0)), (std::vector<int>{3, 1, 3}));
}

// Rows of the row size are cut from shared blocks: hundreds of rows hold
// every paragraph's own bytes, and a record that grows alone out of such a
// row moves to a row of its own while the block stays whole (a sanitized
// run sees a wrong free).
TEST(KXTextModelTest, ManyRowsKeepEveryParagraphAndAGrowingRecordLeavesItsBlock) {
    KXTextPlainModel model("en", 32);
    std::vector<std::string> texts;
    for (int i = 0; i < 500; ++i) {
        model.createParagraph(0);
        model.appendControlEntry(i % 100, true);
        texts.push_back("paragraph " + std::to_string(i));
        model.appendTextEntry(texts.back());
    }
    // A paragraph takes 18 to 20 bytes here and a row has 27 for records, so 500 paragraphs need
    // at least 9000 / 27, some 333 rows.
    EXPECT_GT(model.allocator().rowCount(), 250u);
    // The size counts the rows handed out, at 32 bytes each, and not the larger blocks they are
    // cut from.
    EXPECT_EQ(model.allocator().allocatedSize(), 32 * model.allocator().rowCount());

    // A 27-byte text record fits no row behind a record: it starts one.
    model.createParagraph(0);
    model.appendControlEntry(3, true);
    model.appendTextEntry(std::string(22, 'a'));
    const std::size_t rows = model.allocator().rowCount();
    // An offset of 27 shows the record is alone in its row, the condition for growing that row; 27
    // + 5 = 32 fills it exactly.
    ASSERT_EQ(model.allocator().offset(), 27u);
    std::string grown(22, 'a');
    for (int i = 0; i < 100; ++i) {
        model.appendTextEntry("0123456789");
        grown += "0123456789";
    }
    EXPECT_EQ(model.allocator().rowCount(), rows);
    EXPECT_GT(model.allocator().currentRowSize(), grown.size());
    model.createParagraph(0);
    model.appendTextEntry("after");

    // Read only after the growing is done, so that a neighbour in the same block overwritten or
    // freed by the move would show.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(paragraphText(*model.paragraph(i)), texts[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_EQ(paragraphText(*model.paragraph(500)), grown);
    EXPECT_EQ(paragraphText(*model.paragraph(501)), "after");
}

TEST(KXTextModelTest, NewParagraphDoesNotGrowThePreviousText) {
    KXTextPlainModel model("en", 4096);
    model.createParagraph(0);
    model.appendTextEntry("one");
    model.createParagraph(0);
    // A new paragraph has no last record yet. Were the old one still remembered, the next text
    // would grow it, and paragraph 0 would read "onetwo".
    EXPECT_EQ(model.lastEntry(), nullptr);
    model.appendTextEntry("two");
    EXPECT_EQ(paragraphText(*model.paragraph(0)), "one");
    EXPECT_EQ(paragraphText(*model.paragraph(1)), "two");
}

TEST(KXTextModelTest, TextPieces) {
    KXTextPlainModel model("en", 4096);
    model.createParagraph(0);
    // No pieces at all write no record and do not even allocate a row, unlike the empty pieces
    // below.
    model.appendTextPieces({});
    EXPECT_EQ(model.paragraph(0)->entryCount(), 0u);
    EXPECT_EQ(model.allocator().rowCount(), 0u);
    // Pieces that are all empty still make one text record, of length 0, and the next pieces grow
    // that record instead of adding a second.
    model.appendTextPieces({"", ""});
    EXPECT_EQ(model.paragraph(0)->entryCount(), 1u);
    EXPECT_EQ(rowBytes(model, 0, 5), cat({{1}, u32(0)}));
    model.appendTextPieces({"ab", "c"});
    EXPECT_EQ(model.paragraph(0)->entryCount(), 1u);
    EXPECT_EQ(rowBytes(model, 0, 8), cat({{1}, u32(3), str("abc")}));
}

TEST(KXTextModelTest, EmptyParagraphYieldsNothing) {
    KXTextPlainModel model("en", 4096);
    model.createParagraph(KXTextParagraph::END_OF_SECTION_PARAGRAPH);
    EXPECT_EQ(model.paragraph(0)->kind(), 5);
    EXPECT_EQ(model.paragraph(0)->entryCount(), 0u);
    EXPECT_EQ(model.paragraph(0)->textLength(), 0u);
    // With no records there is nothing to point at, so the iterator has to stand at its end from
    // the start, before anything asks for a code.
    KXTextParagraphIterator it(*model.paragraph(0));
    EXPECT_TRUE(it.atEnd());
}

TEST(KXTextModelTest, ParagraphKinds) {
    KXTextPlainModel plain("en", 4096);
    // Kind 1 is left out because it is the one tree paragraphs get, as checked below.
    for (int kind : {0, 2, 3, 4, 5, 6}) {
        plain.createParagraph(kind);
        EXPECT_EQ(plain.paragraph(plain.paragraphCount() - 1)->kind(), kind);
    }
    EXPECT_EQ(plain.kind(), 0);
    KXTextTreeModel tree("en");
    EXPECT_EQ(tree.kind(), 1);
    EXPECT_EQ(tree.createParagraph(nullptr)->kind(), 1);
}

TEST(KXTextModelTest, LanguageFallsBackToTheLibraryAndDecidesDirection) {
    EXPECT_EQ(KXTextPlainModel("", 100).language(), KXLibrary::language());
    EXPECT_FALSE(KXTextPlainModel("en", 100).isRightToLeft());
    EXPECT_TRUE(KXTextPlainModel("he", 100).isRightToLeft());
    EXPECT_TRUE(KXTextTreeModel("ar").isRightToLeft());
}

// Byte strings end at a 0 byte inside a record; a string holding one must
// not throw the reading of every later record off.
TEST(KXTextModelTest, ZeroBytesInsideStringsAreCut) {
    KXTextPlainModel model("en", 4096);
    model.createParagraph(0);
    KXImageMap images;
    // The lengths are given because a string made from the bare literal would stop at the 0 byte,
    // and the test would check nothing.
    model.appendImageEntry(std::string("a\0b", 3), &images, 0);
    model.appendLinkControlEntry(15, std::string("x\0y", 3), std::string("in\0t", 4));
    KXTextStyleEntry style;
    style.setFontFamily(std::string("Se\0rif", 6));
    model.appendStyleEntry(style);
    model.appendTextEntry("after");
    // What is left is "a", "x", "in" and "Se". The image takes 7 + 1 + 1 bytes, the link 2 + 2 +
    // 3, the style 24 + 2 + 1 and the text 5 + 5.
    EXPECT_EQ(model.allocator().offset(), 9u + 7u + 27u + 10u);
    EXPECT_EQ(paragraphCodes(*model.paragraph(0)), (std::vector<int>{2, 4, 5, 1}));
    EXPECT_EQ(paragraphText(*model.paragraph(0)), "after");
}

TEST(KXTextTreeParagraphTest, TreeShapeAndExpansion) {
    KXTextTreeModel model("en");
    EXPECT_EQ(model.paragraphCount(), 0);
    EXPECT_EQ(model.root()->depth(), 0);
    EXPECT_TRUE(model.root()->isOpen());
    // The root starts open; it is closed here so that expandToRoot can be seen to open it.
    model.root()->open(false);

    KXTextTreeParagraph *top = model.createParagraph(nullptr);
    KXTextTreeParagraph *child = model.createParagraph(top);
    KXTextTreeParagraph *grandchild = model.createParagraph(child);
    KXTextTreeParagraph *second = model.createParagraph(nullptr);
    EXPECT_EQ(top->depth(), 1);
    EXPECT_EQ(top->parent(), model.root());
    EXPECT_EQ(grandchild->depth(), 3);
    EXPECT_EQ(model.root()->children(), (std::vector<KXTextTreeParagraph *>{top, second}));
    EXPECT_EQ(model.paragraphCount(), 4);
    // Paragraphs are numbered from 0 in the order they were made, without the root.
    EXPECT_EQ(model.paragraph(2), grandchild);
    EXPECT_FALSE(top->isOpen());

    // Opens the ancestors and leaves the paragraph itself as it was: enough to make it visible,
    // not its children.
    top->expandToRoot();
    EXPECT_TRUE(model.root()->isOpen());
    EXPECT_FALSE(top->isOpen());

    grandchild->expandToRoot();
    EXPECT_TRUE(child->isOpen());
    EXPECT_TRUE(top->isOpen());
    EXPECT_FALSE(grandchild->isOpen());

    // This count includes the paragraph it is asked of, so the root gives 5 where paragraphCount,
    // which leaves the root out, gives 4.
    EXPECT_EQ(model.root()->countWithDescendants(), 5);
    EXPECT_EQ(top->countWithDescendants(), 3);
    EXPECT_EQ(second->countWithDescendants(), 1);
}

TEST(KXTextModelTest, EmptyLinesShareOneParagraphAndKeepTheirPlaces) {
    KXTextPlainModel model("en", 4096);
    // A text of empty lines between two lines of text, an empty line of
    // another kind, and an empty paragraph last.
    model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    model.appendControlEntry(0, true);
    model.appendTextEntry("first");
    for (int i = 0; i < 1000; ++i) {
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        model.appendControlEntry(0, true);
    }
    model.createParagraph(KXTextParagraph::EMPTY_LINE_PARAGRAPH);
    model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    model.appendControlEntry(0, true);
    model.appendControlEntry(2, true);
    model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    model.appendControlEntry(0, true);
    model.appendTextEntry("last");
    model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    model.appendControlEntry(0, true);
    // Paragraph 0 is the first line, 1 to 1000 are the empty lines, 1001 is the one of another
    // kind, 1002 has two controls, 1003 is the last line of text and 1004 is the empty paragraph
    // at the end.
    ASSERT_EQ(1005, model.paragraphCount());

    // Every empty line of one form is one object; text keeps its own.
    const KXTextParagraph *empty = model.paragraph(1);
    for (int i = 2; i <= 1000; ++i) {
        ASSERT_EQ(empty, model.paragraph(i)) << i;
    }
    EXPECT_NE(empty, model.paragraph(0));
    EXPECT_NE(empty, model.paragraph(1001));
    EXPECT_NE(empty, model.paragraph(1002));
    EXPECT_NE(model.paragraph(1001), model.paragraph(1002));
    EXPECT_EQ(KXTextParagraph::EMPTY_LINE_PARAGRAPH, model.paragraph(1001)->kind());
    EXPECT_EQ(KXTextParagraph::TEXT_PARAGRAPH, empty->kind());
    EXPECT_EQ(1u, empty->entryCount());
    EXPECT_EQ(2u, model.paragraph(1002)->entryCount());
    EXPECT_EQ(5u, model.paragraph(0)->textLength());
    EXPECT_EQ(4u, model.paragraph(1003)->textLength());
    // The last paragraph is still open for records.
    EXPECT_NE(empty, model.paragraph(1004));
    // A paragraph can be exchanged for the shared object only once it is finished. Were the last
    // one shared already, this text would turn up in all thousand empty lines.
    model.appendTextEntry("more");
    EXPECT_EQ(4u, model.paragraph(1004)->textLength());
    EXPECT_EQ(0u, empty->textLength());
}

// The blanks between the block tags of an HTML page make a paragraph
// between every two: when they are only a few blanks they share one object,
// and their records are written over by the next paragraph's when they end
// the last row. Small rows part a paragraph's records across rows.
TEST(KXTextModelTest, BlankParagraphsBetweenTextShareOneObjectAndGiveBackTheirRecords) {
    struct Case {
        std::string blank;
        bool shared;
    };
    // Eight blanks are still shared and nine are not. The bytes 0xC2 0xA0 are a no-break space in
    // UTF-8, which does not count as a blank here, so a paragraph holding it stays its own.
    const Case cases[] = {
        {"\n", true}, {" \t\r\n\v\f", true}, {"        ", true},
        {"*", false}, {"\n\xc2\xa0", false}, {std::string(9, '\n'), false},
    };
    for (const std::size_t rowSize : {4096, 24}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.blank) + " in rows of " +
                         std::to_string(rowSize));
            KXTextPlainModel model("en", rowSize);
            std::vector<std::string> texts;
            std::vector<std::size_t> offsets;
            for (int i = 0; i < 100; ++i) {
                model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
                model.appendControlEntry(0, true);
                texts.push_back("verse " + std::to_string(i));
                model.appendTextEntry(texts.back());
                // Taken before the blank paragraph is written, to tell later whether that
                // paragraph's bytes were given back.
                offsets.push_back(model.allocator().offset());
                model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
                model.appendControlEntry(0, true);
                model.appendTextEntry(c.blank);
            }
            // Opening one more paragraph finishes the last blank one, number 199, which otherwise
            // would still be open and not yet shared.
            model.createParagraph(KXTextParagraph::END_OF_TEXT_PARAGRAPH);
            ASSERT_EQ(201, model.paragraphCount());
            for (int i = 0; i < 100; ++i) {
                EXPECT_EQ(texts[i], paragraphText(*model.paragraph(2 * i)));
                EXPECT_EQ(c.blank, paragraphText(*model.paragraph(2 * i + 1)));
                EXPECT_EQ((std::vector<int>{3, 1}), paragraphCodes(*model.paragraph(2 * i + 1)));
                EXPECT_NE(model.paragraph(2 * i), model.paragraph(2 * i + 1));
            }
            EXPECT_EQ(c.shared, model.paragraph(1) == model.paragraph(199));
            // Only the large rows can be compared by offset: the first 51 verses fit in one row,
            // whereas in rows of 24 bytes the offset keeps starting over.
            if (rowSize == 4096) {
                // The next verse starts where the shared blank one began.
                const std::size_t verse = 2 + 5 + texts[50].size();
                EXPECT_EQ(c.shared, offsets[50] == offsets[49] + verse) << offsets[50];
            }
        }
    }
}

TEST(KXTextModelTest, TreeParagraphsAreNeverShared) {
    KXTextTreeModel model("en");
    // Although called root here, it is a child of the model's own root, as a paragraph made with
    // no parent is. The two made under it have the same records and the same parent and still must
    // be two objects, since each has its own place in the tree.
    KXTextTreeParagraph *root = model.createParagraph(nullptr);
    model.appendControlEntry(0, true);
    KXTextTreeParagraph *child = model.createParagraph(root);
    model.appendControlEntry(0, true);
    model.createParagraph(root);
    model.appendControlEntry(0, true);
    EXPECT_EQ(3, model.paragraphCount());
    EXPECT_NE(model.paragraph(1), model.paragraph(2));
    EXPECT_EQ(child, model.paragraph(1));
}

namespace {

// A paragraph as a reader of the text sees it.
std::string paragraphSeen(const KXTextParagraph &paragraph) {
    // Kind, record codes and text, parted by colons: a section end without records gives "5::".
    // Image ids, link labels and style values are not in it, so a difference in those alone would
    // not show.
    std::string seen = std::to_string(paragraph.kind()) + ":";
    for (int code : paragraphCodes(paragraph)) {
        seen += std::to_string(code);
    }
    return seen + ":" + paragraphText(paragraph);
}

// Paragraph i of a text of every record kind: text records growing across
// rows and past the row size, blank lines of two forms that share one
// object each, pictures, links, styles and special paragraphs.
void buildReleaseParagraph(KXTextPlainModel &model, int i, KXImageMap &images) {
    // The kind of paragraph depends on i alone, so two models fed the same numbers get the same
    // text, which the comparison below needs.
    switch (i % 7) {
    case 0:
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        model.appendControlEntry(0, true);
        // Appends the text one to five times, each time with 20 more x, growing a single record.
        // For i = 14 there are five pieces with 0 to 80 x: 240 characters, well past a row of 128
        // bytes.
        for (int k = 0; k <= i % 5; ++k) {
            model.appendTextEntry("verse " + std::to_string(i) + std::string(20 * k, 'x'));
        }
        break;
    case 1:
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        model.appendControlEntry(0, true);
        model.appendTextEntry("\n");
        break;
    case 2:
        model.createParagraph(KXTextParagraph::EMPTY_LINE_PARAGRAPH);
        break;
    case 3: {
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        model.appendLinkControlEntry(15, "note" + std::to_string(i), "internal");
        model.appendTextEntry("link");
        model.appendControlEntry(15, false);
        model.appendImageEntry("pic" + std::to_string(i), &images, 0);
        break;
    }
    case 4: {
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        KXTextStyleEntry style;
        style.setAlignmentType(2);
        model.appendStyleEntry(style);
        // 150 to 189 characters, so in rows of 128 bytes this record always needs a longer row of
        // its own.
        model.appendTextEntry(std::string(150 + i % 40, 'a' + i % 26));
        break;
    }
    case 5:
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        model.appendControlEntry(3, true);
        model.appendTextEntry(" ");
        break;
    default:
        model.createParagraph(KXTextParagraph::END_OF_SECTION_PARAGRAPH);
        break;
    }
}

// Takes each paragraph as it is finished and frees the text every few.
class ReleasingReader : public KXTextModel::ParagraphListener {
public:
    // The number is used as a divisor, so it must not be 0.
    explicit ReleasingReader(int every) : myEvery(every) {}

    void paragraphFinished(KXTextModel &model, int index) override {
        // Paragraphs must be told of once each and in order, so the index equals the number
        // already seen.
        EXPECT_EQ(static_cast<int>(seen.size()), index);
        // Read before any release below, which would leave this paragraph without its records.
        seen.push_back(paragraphSeen(*model.paragraph(index)));
        if (seen.size() % myEvery == 0) {
            model.releaseFinishedParagraphs();
            ++releases;
        }
    }

    std::vector<std::string> seen;
    int releases = 0;

private:
    const std::size_t myEvery;
};

} // namespace

// A text read once while it is built may be freed behind its reader: what
// the reader is given is what the whole text holds, paragraph by paragraph,
// also the blank lines that become shared ones after the rows of their
// first one were freed; the indexes stay, the bound on the text counts
// every byte written, and the freed paragraphs read as empty ones.
TEST(KXTextModelTest, ParagraphsReleasedBehindTheirReaderReadAsTheWholeTextDoes) {
    const int count = 700;
    KXImageMap images;
    KXTextPlainModel whole("en", 128);
    for (int i = 0; i < count; ++i) {
        buildReleaseParagraph(whole, i, images);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < whole.paragraphCount(); ++i) {
        expected.push_back(paragraphSeen(*whole.paragraph(i)));
    }

    // 1 frees after every paragraph, while 1000 is never reached by 699 calls and so covers a
    // listener that frees nothing.
    for (int every : {1, 3, 50, 1000}) {
        SCOPED_TRACE(every);
        KXTextPlainModel streamed("en", 128);
        ReleasingReader reader(every);
        // Set before the first paragraph is made, so that none is finished unseen.
        streamed.setParagraphListener(&reader);
        for (int i = 0; i < count; ++i) {
            buildReleaseParagraph(streamed, i, images);
        }
        ASSERT_EQ(count, streamed.paragraphCount());
        // A paragraph counts as finished when the next one is created, hence one call fewer than
        // there are paragraphs.
        ASSERT_EQ(static_cast<std::size_t>(count - 1), reader.seen.size());
        // The last paragraph is told of by nobody: it is read at the end.
        reader.seen.push_back(paragraphSeen(*streamed.paragraph(count - 1)));
        EXPECT_EQ(expected, reader.seen);
        // Freed rows stay in both figures, so they must equal those of the model that freed
        // nothing. This also shows that freeing does not change how the later records are laid
        // out.
        EXPECT_EQ(whole.allocator().allocatedSize(), streamed.allocator().allocatedSize());
        EXPECT_EQ(whole.allocator().rowCount(), streamed.allocator().rowCount());
        if (reader.releases > 0) {
            // The freed row keeps its number and gives a null pointer, so the rows after it are
            // not renumbered.
            EXPECT_EQ(nullptr, streamed.allocator().row(0));
            EXPECT_EQ(0u, streamed.paragraph(0)->entryCount());
            EXPECT_EQ(KXTextParagraph::TEXT_PARAGRAPH, streamed.paragraph(0)->kind());
        } else {
            EXPECT_EQ(expected[0], paragraphSeen(*streamed.paragraph(0)));
        }
        // The row being written is kept through every release, since the next records go there.
        EXPECT_NE(nullptr, streamed.allocator().row(streamed.allocator().rowCount() - 1));
    }
}

// With records in the last paragraph the rows stay, as they hold them.
TEST(KXTextModelTest, ReleasingKeepsTheRowsOfAnOpenParagraph) {
    KXTextPlainModel model("en", 64);
    for (int i = 0; i < 10; ++i) {
        model.createParagraph(KXTextParagraph::TEXT_PARAGRAPH);
        // Each record is 5 + 31 = 36 bytes, so two do not fit a row of 64 and every paragraph gets
        // its own row.
        model.appendTextEntry("paragraph " + std::to_string(i) + " of ten, long enough");
    }
    model.appendTextEntry(std::string(100, 'z'));
    const std::string last = paragraphText(*model.paragraph(9));
    const std::size_t rows = model.allocator().rowCount();
    ASSERT_GT(rows, 3u);
    model.releaseFinishedParagraphs();
    EXPECT_EQ(10, model.paragraphCount());
    // The finished paragraphs lose their records even though, this time, no row is freed.
    EXPECT_EQ(0u, model.paragraph(8)->entryCount());
    for (std::size_t row = 0; row < rows; ++row) {
        EXPECT_NE(nullptr, model.allocator().row(row)) << row;
    }
    // The open paragraph's last record must still be known after the release: the text has to grow
    // it and not be lost or start elsewhere.
    model.appendTextEntry("!");
    EXPECT_EQ(last + "!", paragraphText(*model.paragraph(9)));
}
