/*
 * Appends entries to paragraphs of a KXTextPlainModel, then steps a KXTextParagraphIterator over
 * the stored records and compares what it decodes with what went in. The iterator's steps must
 * follow the order of the append calls, since each check belongs to the entry at that position.
 * Two tests disturb the stored state before reading, one by overwriting a record's first byte and
 * one by releasing the image map a record refers to. The last test needs no model and checks how
 * style lengths turn into pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImageEntry.h"
#include "KXHandleTable.h"
#include "KXTextControlEntry.h"
#include "KXTextEntry.h"
#include "KXTextFixedHSpaceEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextPlainModel.h"
#include "KXTextStyleEntry.h"
#include "ResetBidiEntry.h"

namespace {

class TestImage : public KXImage {
public:
    bool isSingle() const override { return true; }
    bool isValid() const override { return true; }
};

// Yields null when the entry is of another type or the pointer is empty, so callers assert before
// dereferencing. The result owns nothing and stays usable only while something else, here the
// iterator, holds the entry.
template <class T> T *as(const KXSharedPtr<KXTextParagraphEntry> &entry) {
    return dynamic_cast<T *>(entry.get());
}

} // namespace

TEST(KXTextParagraphIteratorTest, DecodesEveryKind) {
    KXImageMap images;
    KXSharedPtr<KXImage> picture(new TestImage());
    images["pic"] = picture;
    KXTextPlainModel model("en", 48); // small rows: the paragraph spans several
    model.createParagraph(0);
    model.appendTextEntry("Hello, world");
    model.appendImageEntry("pic", &images, -12);
    // No image is stored under this id, yet the entry must still decode with its own offset and
    // give a null image.
    model.appendImageEntry("missing", &images, 7);
    model.appendControlEntry(37, true);
    model.appendLinkControlEntry(16, "note", "internal");
    KXTextStyleEntry style;
    style.setLength(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, 150,
                    KXTextStyleEntry::SIZE_UNIT_EX_100);
    style.setAlignmentType(4);
    style.setFontModifier(KXTextStyleEntry::FONT_MODIFIER_BOLD, true);
    style.setFontSizeMagnification(3);
    style.setFontFamily("Mono");
    model.appendStyleEntry(style);
    model.appendFixedSpaceEntry(200);
    model.appendBidiResetEntry();
    model.appendControlEntry(37, false);
    // At least three rows must be in use, otherwise the walk below would not test crossing from
    // one row to the next.
    ASSERT_GT(model.allocator().rowCount(), 2u);

    KXTextParagraphIterator it(*model.paragraph(0));
    // One text, two images, two controls, one link, one style, one space and one bidi reset make
    // nine.
    ASSERT_EQ(it.count(), 9u);

    KXTextEntry *text = as<KXTextEntry>(it.entry());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->data(), text->byteLength()), "Hello, world");
    EXPECT_EQ(it.entry().get(), text); // kept until the next step

    it.next();
    ImageEntry *image = as<ImageEntry>(it.entry());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->id(), "pic");
    EXPECT_EQ(image->vOffset(), -12);
    // The record leads back to the caller's own map, not to a copy, so the map has to outlive the
    // decoding.
    EXPECT_EQ(image->imageMap(), &images);
    EXPECT_EQ(image->image().get(), picture.get());

    it.next();
    image = as<ImageEntry>(it.entry());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->vOffset(), 7);
    EXPECT_TRUE(image->image().isNull());

    it.next();
    KXTextControlEntry *control = as<KXTextControlEntry>(it.entry());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind(), 37);
    EXPECT_TRUE(control->isStart());
    EXPECT_FALSE(control->isHyperlink());

    it.next();
    KXTextHyperlinkControlEntry *link = as<KXTextHyperlinkControlEntry>(it.entry());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->kind(), 16);
    EXPECT_TRUE(link->isStart());
    EXPECT_TRUE(link->isHyperlink());
    EXPECT_EQ(link->label(), "note");
    EXPECT_EQ(link->hyperlinkType(), "internal");

    it.next();
    KXTextStyleEntry *decoded = as<KXTextStyleEntry>(it.entry());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->mask(), style.mask());
    EXPECT_EQ(decoded->lengthUnit(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA), 2);
    EXPECT_EQ(decoded->lengthSize(KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA), 150);
    EXPECT_EQ(decoded->alignmentType(), 4);
    // Bold alone was set, and to true, so the same single bit appears among the supported
    // modifiers and among their values.
    EXPECT_EQ(decoded->supportedFontModifiers(), 1);
    EXPECT_EQ(decoded->fontModifiers(), 1);
    EXPECT_EQ(decoded->fontSizeMagnification(), 3);
    EXPECT_EQ(decoded->fontFamily(), "Mono");

    it.next();
    KXTextFixedHSpaceEntry *space = as<KXTextFixedHSpaceEntry>(it.entry());
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->length(), 200);

    it.next();
    // Compared by address because the reset entry is one shared object.
    EXPECT_EQ(it.entry().get(), ResetBidiEntry::shared().get());

    it.next();
    control = as<KXTextControlEntry>(it.entry());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind(), 37);
    EXPECT_FALSE(control->isStart());

    // This is the ninth step, one for each entry, so nothing remains.
    it.next();
    EXPECT_TRUE(it.atEnd());
}

TEST(KXTextParagraphIteratorTest, ControlRecordsShareOneObjectAcrossModels) {
    KXTextPlainModel first("en", 100);
    KXTextPlainModel second("en", 100);
    for (KXTextPlainModel *model : {&first, &second}) {
        model->createParagraph(0);
        model->appendControlEntry(15, true);
        model->appendControlEntry(15, false);
    }
    KXTextParagraphIterator a(*first.paragraph(0));
    KXTextParagraphIterator b(*second.paragraph(0));
    // Holding a reference keeps the first object alive past next(). Without it the address might
    // be reused, and the final inequality would prove nothing.
    const KXSharedPtr<KXTextParagraphEntry> startA = a.entry();
    EXPECT_EQ(startA.get(), b.entry().get());
    a.next();
    b.next();
    EXPECT_EQ(a.entry().get(), b.entry().get());
    EXPECT_NE(a.entry().get(), startA.get());
}

TEST(KXTextParagraphIteratorTest, UnknownCodeDecodesToNothingAndDoesNotMove) {
    KXTextPlainModel model("en", 100);
    model.createParagraph(0);
    model.appendBidiResetEntry();
    model.appendBidiResetEntry();
    unsigned char *record = const_cast<unsigned char *>(model.paragraph(0)->firstEntry());
    // The first byte carries the record's kind, so this turns the first of the two resets into a
    // record the iterator cannot decode.
    record[0] = 9;
    KXTextParagraphIterator it(*model.paragraph(0));
    EXPECT_TRUE(it.entry().isNull());
    const unsigned char *before = it.current();
    // A step over the unknown record uses up one of the two entries but leaves the address alone.
    // The end therefore depends on the steps taken, not on the address reached.
    it.next();
    EXPECT_EQ(it.current(), before);
    EXPECT_FALSE(it.atEnd());
    it.next();
    EXPECT_TRUE(it.atEnd());
}

TEST(KXTextParagraphIteratorTest, ImageEntryOfAReleasedMapFindsNoImage) {
    KXTextPlainModel model("en", 100);
    model.createParagraph(0);
    {
        KXImageMap images;
        images["pic"] = KXSharedPtr<KXImage>(new TestImage());
        model.appendImageEntry("pic", &images, 0);
        // Released while the map still exists. The record then resolves to a null map instead of
        // the address of a destroyed local.
        KXHandleTable::imageMaps().release(&images);
    }
    KXTextParagraphIterator it(*model.paragraph(0));
    ImageEntry *image = as<ImageEntry>(it.entry());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->imageMap(), nullptr);
    EXPECT_TRUE(image->image().isNull());
}

TEST(KXTextStyleEntryTest, LengthsInPixels) {
    struct Case {
        int length;
        int unit;
        std::int16_t size;
        std::int16_t pixels;
    };
    // font size 10, x-height 7, full width 600, full height 801
    const KXTextStyleMetrics metrics(10, 7, 600, 801);
    // Units 1 and 2 are hundredths of the font size and of the x-height, and unit 3 is a
    // percentage of the full width for indents or the full height for spacing. The results fit
    // adding 50 before dividing by 100: 149 gives 1540 / 100 = 15, while -149 gives -1440 / 100 =
    // -14. In the last row 32000 percent of 600 is 192000, which wraps to -4608 in 16 bits.
    const Case cases[] = {
        {KXTextStyleEntry::LENGTH_LEFT_INDENT, 0, -37, -37},
        {KXTextStyleEntry::LENGTH_LEFT_INDENT, 1, 150, 15},
        {KXTextStyleEntry::LENGTH_LEFT_INDENT, 1, -149, -14}, // truncates toward zero
        {KXTextStyleEntry::LENGTH_RIGHT_INDENT, 1, 149, 15},
        {KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, 2, 100, 7},
        {KXTextStyleEntry::LENGTH_FIRST_LINE_INDENT_DELTA, 2, 64, 4},
        {KXTextStyleEntry::LENGTH_LEFT_INDENT, 3, 50, 300},
        {KXTextStyleEntry::LENGTH_RIGHT_INDENT, 3, 10, 60},
        {KXTextStyleEntry::LENGTH_SPACE_BEFORE, 3, 10, 80},
        {KXTextStyleEntry::LENGTH_SPACE_AFTER, 3, 50, 401},
        {KXTextStyleEntry::LENGTH_SPACE_AFTER, 9, 50, 50}, // unknown unit: pixels
        {KXTextStyleEntry::LENGTH_LEFT_INDENT, 3, 32000, static_cast<std::int16_t>(192000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "length " << c.length << " unit " << c.unit << " size " << c.size);
        // A fresh entry for each case keeps a length set by one row from showing up in the next.
        KXTextStyleEntry entry;
        entry.setLength(static_cast<KXTextStyleEntry::Length>(c.length), c.size, c.unit);
        EXPECT_TRUE(entry.lengthSupported(static_cast<KXTextStyleEntry::Length>(c.length)));
        EXPECT_EQ(entry.length(c.length, metrics), c.pixels);
    }
}
