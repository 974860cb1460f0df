/*
 * Tests reading Plucker books both as a BookModel, through PluckerPlugin, and as plain text,
 * through PluckerTextStream. Books come either from fixture files or from records assembled here
 * by indexRecord(), record() and fn() and wrapped by database(). The fixture class writes them to
 * a scratch file, reads a model and renders its paragraphs, labels and text as strings that can be
 * compared. Damaged input is a large part of it: a bad record should cost its own content while
 * the rest of the book still reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "BookModel.h"
#include "DocCompressedFileImage.h"
#include "FormatModelSource.h"
#include "FormatPluginRegistry.h"
#include "ImageEntry.h"
#include "KXFile.h"
#include "KXMultiImage.h"
#include "KXSingleImage.h"
#include "KXTextEntry.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "KXTextStyleEntry.h"
#include "PalmTypeCache.h"
#include "PluckerBookReader.h"
#include "PluckerMultiImage.h"
#include "PluckerPlugin.h"
#include "PluckerTextStream.h"
#include "ReadingPassState.h"
#include "ZCompressedFileImage.h"

using namespace palmtest;

namespace {

std::string fixture(const std::string &name) {
    return fileBytes(std::string(QUILLO_TEST_DATA) + "/formats/plucker/" + name);
}

std::string readAll(KXInputStream &stream) {
    return readInChunks(stream, 100);
}

// The second field selects the compression of the book: bodies packed by zlib are used with 2
// here, while 3 serves as an unknown value. Without this record a compressed body cannot be
// unpacked.
std::string indexRecord(std::uint16_t version) {
    std::string record;
    putUInt16BE(record, 1);
    putUInt16BE(record, version);
    putUInt16BE(record, 0);
    return record;
}

// A record of the given type: header, paragraph headers, then the body
// (the paragraphs themselves unless a body is given).
std::string record(std::uint16_t uid, std::uint8_t type, const std::vector<std::string> &paragraphs,
                   std::uint8_t flags = 0, const std::string *body = nullptr, int textSize = -1) {
    // The text size in the header is the sum of the paragraph sizes unless textSize is given, so a
    // test can state a size that does not fit the body. The header takes 8 bytes, with the
    // paragraph count at offset 2, where tests patch it; 4 bytes for each paragraph follow.
    std::string text;
    for (const std::string &paragraph : paragraphs) {
        text += paragraph;
    }
    std::string out;
    putUInt16BE(out, uid);
    putUInt16BE(out, static_cast<std::uint32_t>(paragraphs.size()));
    putUInt16BE(out, static_cast<std::uint32_t>(textSize < 0 ? text.size() : textSize));
    out.push_back(static_cast<char>(type));
    out.push_back(static_cast<char>(flags));
    for (const std::string &paragraph : paragraphs) {
        putUInt16BE(out, static_cast<std::uint32_t>(paragraph.size()));
        putUInt16BE(out, 0);
    }
    return out + (body != nullptr ? *body : text);
}

std::string rawDeflateWithHeader(const std::string &data) {
    // compressBound() gives the largest size the result can have; compress2() then sets size to
    // the bytes really written and the string is cut to that. The output is a whole zlib stream,
    // header and checksum included.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef *>(&out[0]), &size,
              reinterpret_cast<const Bytef *>(data.data()), static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

// Bodies given by pointer, kept for the test program's life.
const std::string *keep(const std::string &bytes) {
    // The vector holds pointers, so when it grows the strings themselves stay where they are and
    // the addresses already handed out remain valid.
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.emplace_back(new std::string(bytes));
    return kept.back().get();
}

// A function inside paragraph text is a 0 byte, a code and its arguments. In the codes used here
// the low three bits equal the number of argument bytes: 0x1A & 7 is 2, for an image id such as 0,
// 40, and 0x0C & 7 is 4, for a record and a paragraph number.
std::string fn(std::initializer_list<int> bytes) {
    std::string out(1, '\0');
    for (int b : bytes) {
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// Entries of a paragraph, written out: text as it stands, controls as
// [kind+] or [kind-], links as [>label], images as [img id], style entries
// as [style mask alignment left right].
std::string describe(const KXTextParagraph &paragraph) {
    std::string out;
    // An empty paragraph is answered before an iterator is made for it.
    if (paragraph.entryCount() == 0) {
        return out;
    }
    for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
        KXSharedPtr<KXTextParagraphEntry> entry = it.entry();
        // The link test stands before the plain control test, so a link shows its label even where
        // it also counts as a control. Entries of other kinds add nothing to the result.
        if (auto *text = dynamic_cast<KXTextEntry *>(entry.get())) {
            out.append(text->data(), text->byteLength());
        } else if (auto *link = dynamic_cast<KXTextHyperlinkControlEntry *>(entry.get())) {
            out += "[>" + link->label() + "]";
        } else if (auto *control = dynamic_cast<KXTextControlEntry *>(entry.get())) {
            out += "[" + std::to_string(control->kind()) + (control->isStart() ? "+]" : "-]");
        } else if (auto *image = dynamic_cast<ImageEntry *>(entry.get())) {
            out += "[img " + image->id() + "]";
        } else if (auto *style = dynamic_cast<KXTextStyleEntry *>(entry.get())) {
            out += "[style " + std::to_string(style->mask()) + " " +
                   std::to_string(style->alignmentType()) + " " +
                   std::to_string(style->lengthSize(KXTextStyleEntry::LENGTH_LEFT_INDENT)) + " " +
                   std::to_string(style->lengthSize(KXTextStyleEntry::LENGTH_RIGHT_INDENT)) + "]";
        }
    }
    return out;
}

class PluckerTest : public ::testing::Test {
protected:
    // Clears the cache, so that no type remembered by an earlier test can decide how a file is
    // taken.
    void SetUp() override { PalmTypeCache::install(KXSharedPtr<PalmTypeCache>()); }
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // A model made for no file, read by the Plucker reader from path.
    std::unique_ptr<BookModel> read(const std::string &path, bool *result = nullptr) {
        resetReadingState();
        std::unique_ptr<BookModel> model(
            new BookModel(KXSharedPtr<BookRecord>(new BookRecord(""))));
        // readModel() is handed just the model, and that model was made with an empty path, so the
        // real path and the encoding have to be recorded for it beforehand.
        FormatModelSource::record(*model, path, "windows-1252");
        const bool ok = PluckerPlugin().readModel(*model);
        if (result != nullptr) {
            *result = ok;
        }
        return model;
    }

    std::unique_ptr<BookModel> readBook(const std::vector<std::string> &records,
                                        bool *result = nullptr) {
        // The file name is the same for each call, so a second book overwrites the first, and the
        // file no longer matches a model read earlier.
        return read(scope.writeFile("book.pdb", database("DataPlkr", records)), result);
    }

    static std::vector<std::string> described(const BookModel &model) {
        std::vector<std::string> out;
        const KXTextModel &text = *model.bookTextModel();
        for (int i = 0; i < text.paragraphCount(); ++i) {
            // Paragraphs without entries appear as empty strings, which is how ends of text show
            // up in the expected lists.
            out.push_back(describe(*text.paragraph(i)));
        }
        return out;
    }

    static std::string allText(const BookModel &model) {
        std::string out;
        for (const std::string &paragraph : paragraphTexts(*model.bookTextModel())) {
            // An end of text paragraph adds a bare newline, so one record with the text ok reads
            // as "ok\n\n".
            out += paragraph + "\n";
        }
        return out;
    }

    static std::string labelText(const BookModel &model, const std::string &label) {
        const BookModel::Label found = model.findLabel(label);
        // A label may be unknown or point outside its model; both cases become "(none)", so a bad
        // link shows as a failed comparison instead of an index out of range.
        if (found.model.isNull() || found.paragraphNumber < 0 ||
            found.paragraphNumber >= found.model->paragraphCount()) {
            return "(none)";
        }
        return paragraphTexts(*found.model)[found.paragraphNumber];
    }

    FormatsScope scope;
};

TEST_F(PluckerTest, ReadsTheGeneratedBooksOfBothCompressions) {
    const std::string expected = fixture("book.txt");
    const std::string bitmap = fixture("bitmap.bin");
    ASSERT_FALSE(expected.empty());
    for (const char *name : {"zlib.pdb", "doc.pdb"}) {
        bool ok = false;
        std::unique_ptr<BookModel> model = read(scope.writeFile(name, fixture(name)), &ok);
        ASSERT_TRUE(ok) << name;
        // Compared word by word, so differences in spacing and paragraph breaks do not count here;
        // the exact entries are checked below.
        EXPECT_EQ(words(expected), words(allText(*model))) << name;

        const std::vector<std::string> paragraphs = described(*model);
        const auto has = [&](const std::string &entries) {
            // The whole paragraph has to match, not a part of it, so an extra or missing entry
            // fails the test.
            return std::find(paragraphs.begin(), paragraphs.end(), entries) != paragraphs.end();
        };
        // A heading style opens the next paragraph inside its kind.
        EXPECT_TRUE(has("[31+][0+]Chapter One")) << name;
        // Leading blanks dropped; italic on and off.
        EXPECT_TRUE(has("[0+]Leading blanks go. [17+]italic words[17-] and plain again.")) << name;
        // Alignment 2 is centred (3); margins as pixels; the entry replaces
        // the regular start control.
        EXPECT_TRUE(has("[style 35 3 10 5]Centred text with margins.")) << name;
        // A label is a record number, with # and a paragraph number when the link goes to a
        // paragraph other than the first.
        EXPECT_TRUE(has("[0+]See [>4]the next record[15-] or [>4#1]its second paragraph[15-]."))
            << name;
        EXPECT_TRUE(has("[0+]Line one")) << name;
        EXPECT_TRUE(has("[0+]line two after a break.")) << name;
        EXPECT_TRUE(has("[0+]Picture: [img 6] shown.")) << name;
        // A character above U+FFFF is four bytes of UTF-8; alternate text
        // is not shown.
        EXPECT_TRUE(has("[0+]Caf\xC3\xA9 au lait, smile \xF0\x9F\x98\x80 done.")) << name;
        EXPECT_TRUE(has("[0+]Non breaking spaces.")) << name;

        // Links to a record and to a paragraph whose first paragraph made
        // nothing: both land on the first paragraph with text.
        EXPECT_EQ("Target paragraph of the link.", labelText(*model, "4")) << name;
        EXPECT_EQ("Target paragraph of the link.", labelText(*model, "4#1")) << name;
        EXPECT_EQ("Chapter One", labelText(*model, "2")) << name;
        EXPECT_EQ("Uncompressed record text.", labelText(*model, "3")) << name;

        // Record 2 ends its text; record 3 goes on into record 4.
        const KXTextModel &text = *model->bookTextModel();
        int endOfText = 0;
        for (int i = 0; i < text.paragraphCount(); ++i) {
            // Adds 1 for each paragraph whose kind matches, as true converts to 1.
            endOfText += text.paragraph(i)->kind() == KXTextParagraph::END_OF_TEXT_PARAGRAPH;
        }
        EXPECT_EQ(2, endOfText) << name;

        const KXImageMap &images = model->imageMap();
        // Two bitmaps, 6 and 7, and the grid 8 made of them.
        ASSERT_EQ(3u, images.size()) << name;
        for (const char *id : {"6", "7"}) {
            auto *single = dynamic_cast<KXSingleImage *>(images.at(id).get());
            ASSERT_NE(nullptr, single) << id;
            EXPECT_EQ("image/palm", single->mimeType());
            EXPECT_EQ(bitmap, *single->stringData()) << name << " " << id;
        }
        auto *grid = dynamic_cast<KXMultiImage *>(images.at("8").get());
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ(2u, grid->rows());
        EXPECT_EQ(1u, grid->columns());
        // The grid hands out the very image objects of the map, so pointers are compared. The
        // arguments are row and column: with 2 rows and 1 column, image 7 is at (1, 0) and row 2
        // is outside.
        EXPECT_EQ(images.at("6").get(), grid->subImage(0, 0).get());
        EXPECT_EQ(images.at("7").get(), grid->subImage(1, 0).get());
        EXPECT_TRUE(grid->subImage(2, 0).isNull());
    }
}

TEST_F(PluckerTest, TextStreamGivesThePlainTextOfTheTextRecords) {
    // Unlike the model, the stream keeps leading blanks, puts nothing between paragraphs and shows
    // the alternate text, here e and a colon, in place of the characters it stands for.
    // Non-breaking spaces stay single 0xA0 bytes. The literal is split after the first \xA0
    // because the b of "breaking" would otherwise be read as another hex digit.
    const std::string expected =
        std::string("Chapter One") + "   Leading blanks go. " + "italic words" +
        " and plain again." + "Centred text with margins." + "See " + "the next record" + " or " +
        "its second paragraph" + "." + "Line one" + "line two after a break." +
        "Picture: " + " shown." + "Caf" + "e au lait, smile " + ": done." + "Non\xA0" +
        "breaking\xA0" + "spaces." + "Uncompressed record text." + "Target paragraph of the link." +
        "Last words.";
    for (const char *name : {"zlib.pdb", "doc.pdb"}) {
        PluckerTextStream stream(memoryStream(fixture(name)));
        ASSERT_TRUE(stream.open()) << name;
        EXPECT_EQ(expected, readAll(stream)) << name;
        // The size stays 0 even after everything has been read, so callers cannot take it for the
        // text length.
        EXPECT_EQ(0u, stream.openedSize());
    }

    struct Case {
        const char *what;
        std::vector<std::string> records;
        std::string expected;
    };
    const std::string compressed = rawDeflateWithHeader("zipped");
    // Expected texts follow from the sizes. With text size 7 and paragraphs of 3, 3 and 5 bytes,
    // the first two end at 6 and the third would end at 11, so it is left out whole. In the
    // function past the end, 0x0A calls for two argument bytes and one is there, so the text stops
    // after "ab". A text size of 900 over a 3-byte body gives up the record altogether.
    const Case cases[] = {
        {"only the index record", {indexRecord(2)}, ""},
        {"image and other records give no text",
         {indexRecord(2), record(2, 2, {"bitmap"}), record(3, 9, {"other"}),
          record(4, 0, {"text"})},
         "text"},
        {"unknown compression: plain records only",
         {indexRecord(3), record(2, 1, {"zipped"}, 0, &compressed), record(3, 0, {"plain"})},
         "plain"},
        {"paragraph sizes beyond the text size",
         {indexRecord(2), record(2, 0, {"one", "two", "three"}, 0, nullptr, 7)},
         "onetwo"},
        {"paragraph ending in a 0 byte, function past the end",
         {indexRecord(2), record(2, 0, {"end" + std::string(1, '\0'), "ab" + fn({0x0A, 1})})},
         "endab"},
        {"huge paragraph count",
         {indexRecord(2), record(2, 0, {}) + "x", record(3, 0, {"ok"})},
         "ok"},
        {"text size past the record", {indexRecord(2), record(2, 0, {"abc"}, 0, nullptr, 900)}, ""},
        {"compressed record too short for its zlib header",
         {indexRecord(2), record(2, 1, {"x"}, 0, keep("")), record(3, 0, {"ok"})},
         "ok"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> records = c.records;
        if (std::string(c.what) == "huge paragraph count") {
            // record() takes the count from its vector, so the false one is written afterwards
            // into a copy. 65535 paragraph headers would need 262140 bytes, and the record has one
            // byte after its header.
            setUInt16BE(records[1], 2, 0xFFFF);
        }
        PluckerTextStream stream(memoryStream(database("DataPlkr", records)));
        ASSERT_TRUE(stream.open()) << c.what;
        EXPECT_EQ(c.expected, readAll(stream)) << c.what;
    }
}

TEST_F(PluckerTest, ParagraphsFunctionsAndLinks) {
    // In 0x83 and 0x85 the first argument is the length of the alternate text that follows and the
    // rest is the character: 2, 0x20AC skips "EU" and gives the euro sign, and 1, 0x0001F600 skips
    // "?". The 200 in "tail" reaches far beyond its paragraph. Record 18 has flag 1, which joins
    // it to record 19. The link in record 20 holds 0, 17 and 0, 3, which is paragraph 3 of record
    // 17.
    const std::vector<std::string> records = {
        indexRecord(2),
        record(17, 0,
               {"Hello" + fn({0x38}) + "World", fn({0x11, 7}) + fn({0x22, 1, 2}) + fn({0x29, 3}),
                fn({0x1A, 0, 40}) + fn({0x38}), fn({0x11, 0}), fn({0x29, 1}),
                "  \t" + fn({0x11, 7}) + "Under " + fn({0x83, 2, 0x20, 0xAC}) + "EUab",
                "x" + fn({0x85, 1, 0x00, 0x01, 0xF6, 0x00}) + "?y",
                "tail" + fn({0x83, 200, 0x00, 0x41}), "after"}),
        record(18, 0, {"One"}, 1),
        record(19, 0, {"Two"}),
        record(20, 0, {"to " + fn({0x0C, 0, 17, 0, 3}) + "link" + fn({0x08})}),
    };
    std::unique_ptr<BookModel> model = readBook(records);
    // Strings ending in \xAC are split before "ab", since a and b would be taken as further hex
    // digits of the escape.
    const std::vector<std::string> expected = {
        // A line break makes two paragraphs of one Plucker paragraph.
        "[0+]Hello",
        "[0+]World",
        // A paragraph of functions only makes none. The style it set ends
        // when the next Plucker paragraph starts, in that paragraph; an
        // image and a line break make the image and a space.
        "[28-][0+][img 40] ",
        // Leading blanks dropped; underline asked for before the paragraph
        // opened starts with it; the alternate text EU is not shown.
        "[28+][0+]Under \xE2\x82\xAC"
        "ab",
        // Above U+FFFF: four bytes of UTF-8.
        "[28-][0+]x\xF0\x9F\x98\x80y",
        // Alternate text longer than the paragraph ends it, no more.
        "[0+]tailA",
        "[0+]after",
        "",
        // Record 18 goes on into record 19: no end of text between.
        "[0+]One",
        "[0+]Two",
        "",
        "[0+]to [>17#3]link[15-]",
        "",
    };
    EXPECT_EQ(expected, described(*model));
    // Paragraphs 3 and 4 of record 17 made nothing: the link lands on 5.
    EXPECT_EQ("Under \xE2\x82\xAC"
              "ab",
              labelText(*model, "17#3"));
    // A label without a paragraph number leads to the start of the record.
    EXPECT_EQ("Hello", labelText(*model, "17"));
}

TEST_F(PluckerTest, ImagesAndGrids) {
    const std::string bitmap = fixture("bitmap.bin");
    std::string grid;
    // A grid body is the number of columns, the number of rows and then the image ids row by row.
    // Here 5 and 6 form the first row, 7 and 9 the second.
    putUInt16BE(grid, 2);
    putUInt16BE(grid, 2);
    for (int id : {5, 6, 7, 9}) {
        putUInt16BE(grid, id);
    }
    std::string selfGrid;
    // One column and two rows: image 5 above, and below it 8, the id this grid itself is given in
    // the list of records.
    putUInt16BE(selfGrid, 1);
    putUInt16BE(selfGrid, 2);
    putUInt16BE(selfGrid, 5);
    putUInt16BE(selfGrid, 8);
    const std::string zipped = rawDeflateWithHeader(bitmap);
    // A bomb: 40 MB of zeros in a few kilobytes.
    const std::string bomb = rawDeflateWithHeader(std::string(40u << 20, '\0'));
    // The grids state their text size, 2 * 2 bytes of dimensions plus 2 for each id: 8 for two ids
    // and 12 for four. With no paragraphs it would otherwise be written as 0. The bitmaps do leave
    // it at 0 and still read in full, so the extent of a bitmap does not depend on that field.
    const std::vector<std::string> records = {
        indexRecord(2),
        record(5, 2, {}, 0, &bitmap),
        record(6, 3, {}, 0, &zipped),
        record(7, 3, {}, 0, &bomb),
        record(8, 15, {}, 0, &selfGrid, 8),
        record(10, 15, {}, 0, &grid, 12),
        record(11, 2, {}, 0, keep("")),
    };
    std::unique_ptr<BookModel> model = readBook(records);
    const KXImageMap &images = model->imageMap();
    // Casting to a reference throws when the image is of another class, and at() throws when the
    // id is missing, so either mistake fails the test before anything is dereferenced.
    EXPECT_EQ(bitmap, *dynamic_cast<KXSingleImage &>(*images.at("5")).stringData());
    EXPECT_EQ(bitmap, *dynamic_cast<KXSingleImage &>(*images.at("6")).stringData());
    // Data that unpacks to too much gives an empty string, not a truncated bitmap. The image
    // itself stays in the map, and grid 10 below still hands it out as a piece.
    EXPECT_EQ("", *dynamic_cast<KXSingleImage &>(*images.at("7")).stringData());
    // An empty bitmap record gives no image (its region would be the file).
    EXPECT_EQ(0u, images.count("11"));

    auto &four = dynamic_cast<KXMultiImage &>(*images.at("10"));
    EXPECT_EQ(images.at("7").get(), four.subImage(1, 0).get());
    EXPECT_TRUE(four.subImage(1, 1).isNull()); // no image 9
    EXPECT_EQ(images.at("5").get(), four.subImage(0, 0).get());
    // A grid naming itself gives no piece rather than drawing forever.
    auto &self = dynamic_cast<KXMultiImage &>(*images.at("8"));
    EXPECT_EQ(images.at("5").get(), self.subImage(0, 0).get());
    EXPECT_TRUE(self.subImage(1, 0).isNull());

    KXImageMap map;
    PluckerMultiImage standalone(2, 2, map);
    for (const char *id : {"a", "b", "c", "d"}) {
        standalone.addPieceId(id);
    }
    // The entry is added after the grid was built and is still found, so pieces are looked up when
    // asked for, not when their ids are added. Piece d is the fourth, row 1 and column 1 of a grid
    // of 2 by 2.
    map["d"] = images.at("5");
    EXPECT_EQ(images.at("5").get(), standalone.subImage(1, 1).get());
    // Piece b has an id but no image in the map, while (5, 5) is outside the grid; both give a
    // null image.
    EXPECT_TRUE(standalone.subImage(0, 1).isNull());
    EXPECT_TRUE(standalone.subImage(5, 5).isNull());

    // A file that cannot be opened gives empty data from both kinds of image.
    EXPECT_EQ("",
              *DocCompressedFileImage("image/palm", "/nonexistent/book.pdb", 0, 10).stringData());
    EXPECT_EQ("", *ZCompressedFileImage("image/palm", "/nonexistent/book.pdb", 0, 10).stringData());
}

TEST_F(PluckerTest, DamagedBooksFailCleanly) {
    const std::string book = fixture("zlib.pdb");
    // Starts as true, so the check below shows that the call really stored a failure.
    bool ok = true;
    read(scope.writeFile("missing.pdb", ""), &ok);
    EXPECT_FALSE(ok);
    // Cuts the book after every seventh byte, which puts the ends inside the header, the record
    // list, record headers and compressed data.
    for (std::size_t size = 0; size < book.size(); size += 7) {
        const std::string cut = book.substr(0, size);
        read(scope.writeFile("cut.pdb", cut), &ok);
        // The header reads when its record list and every offset in it fit.
        bool fits = size >= 78 + 8 * 8u;
        for (std::size_t i = 0; fits && i < 8; ++i) {
            const std::size_t at = 78 + 8 * i;
            // Reads the low two bytes of the four-byte offset, which is enough while the book is
            // smaller than 64 KB; a larger fixture would need all four.
            const std::size_t offset = static_cast<unsigned char>(book[at + 2]) << 8 |
                                       static_cast<unsigned char>(book[at + 3]);
            // An offset equal to the size still fits: that record is empty, but the list is valid.
            fits = offset <= size;
        }
        EXPECT_EQ(fits, ok) << size;
        PluckerTextStream stream(memoryStream(cut));
        if (stream.open()) {
            // The text of a cut book is not compared; the call is there to run the reader through
            // to the end of the damaged data.
            readAll(stream);
        }
    }

    struct Case {
        const char *what;
        std::vector<std::string> records;
        std::string text;
    };
    // Each of these books has a sound header, so reading reports success and the damaged record
    // alone loses its text. An "ok\n\n" is the surviving record and its end of text. Compressed
    // text ahead of the index record is dropped because its compression is not yet known at that
    // point. The grid claims 60000 bytes but holds 6: one column, one row and the id 5. The list
    // is not const, since the first case is patched below.
    std::vector<Case> cases = {
        {"huge paragraph count",
         {indexRecord(2), record(2, 0, {"abc"}), record(3, 0, {"ok"})},
         "ok\n\n"},
        // Its text would run into the next record's header.
        {"text size past the record",
         {indexRecord(2), record(2, 0, {"abc"}, 0, nullptr, 5), record(3, 0, {"ok"})},
         "ok\n\n"},
        {"bad inflate data",
         {indexRecord(2), record(2, 1, {"abc"}, 0, keep("\x78\x9c\xff\xff\xff"))},
         ""},
        {"compressed text before the index record",
         {record(2, 1, {"abc"}, 0, keep("\x78\x9c")), indexRecord(2)},
         ""},
        {"huge grid piece count",
         {indexRecord(2), record(9, 15, {}, 0, keep(std::string("\0\1\0\1\0\5", 6)), 60000)},
         ""},
        {"alternate text longer than its paragraph",
         {indexRecord(2), record(2, 0, {"a" + fn({0x83, 250, 0, 0x42}), "next"})},
         "aB\nnext\n\n"},
    };
    // The cases are addressed by position here and again for the grid at index 4, so adding or
    // moving one means adjusting both indexes.
    setUInt16BE(cases[0].records[1], 2, 0xFFFF);
    for (const Case &c : cases) {
        std::unique_ptr<BookModel> model = readBook(c.records, &ok);
        EXPECT_TRUE(ok) << c.what;
        EXPECT_EQ(c.text, allText(*model)) << c.what;
    }
    {
        // Offsets running backwards end the records.
        std::string bytes =
            database("DataPlkr", {indexRecord(2), record(2, 0, {"first"}), record(3, 0, {"second"}),
                                  record(4, 0, {"third"})});
        // Entry 3 of the list, at 78 + 8 * 3, now points to 80, before the record ahead of it.
        // That leaves "second" without a valid end, so it is lost along with "third" and only
        // "first" remains.
        setUInt32BE(bytes, 78 + 24, 80);
        std::unique_ptr<BookModel> model = read(scope.writeFile("back.pdb", bytes), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ("first\n\n", allText(*model));
        PluckerTextStream stream(memoryStream(bytes));
        ASSERT_TRUE(stream.open());
        EXPECT_EQ("first", readAll(stream));
    }
    {
        // The grid keeps no more pieces than its record holds.
        std::unique_ptr<BookModel> model = readBook(cases[4].records);
        // (0, 0) is id 5, which names no image in this book; (0, 1) is outside the single column
        // that the body states.
        auto &grid = dynamic_cast<KXMultiImage &>(*model->imageMap().at("9"));
        EXPECT_TRUE(grid.subImage(0, 0).isNull());
        EXPECT_TRUE(grid.subImage(0, 1).isNull());
    }
}

TEST_F(PluckerTest, PluginAcceptsAndDescribes) {
    PluckerPlugin plugin;
    const std::string path = scope.writeFile("p.pdb", fixture("zlib.pdb"));
    EXPECT_TRUE(plugin.acceptsFile(KXFile(path)));
    // The bytes are the same as before, so the refusal is due to the extension alone.
    EXPECT_FALSE(plugin.acceptsFile(KXFile(scope.writeFile("p.txt", fixture("zlib.pdb")))));
    EXPECT_FALSE(plugin.hasEmbeddedMetaInfo());
    EXPECT_EQ("plucker", plugin.iconName());
    // An empty string from tryOpen() means that there is no error to report.
    EXPECT_TRUE(plugin.tryOpen(path).empty());

    BookRecord book(path);
    // ShelfInfoMode is a global, so it has to be set back to 0 before the next call and before
    // other tests run. In mode 2 a book that does not exist still counts as described, but no
    // encoding is stored for it.
    ShelfInfoMode = 2;
    BookRecord missing("/nonexistent/book.pdb");
    EXPECT_TRUE(plugin.readDescription(missing));
    EXPECT_EQ(0, missing.encodingStores);
    ShelfInfoMode = 0;
    EXPECT_TRUE(plugin.readDescription(book));
    // The record was made from a path alone, so the encoding and the language must both come from
    // readDescription().
    EXPECT_FALSE(book.encoding.empty());
    EXPECT_EQ("en", book.language);
}

} // namespace
