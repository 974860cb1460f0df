/*
 * Runs the eReader plug-in on generated fixture books and on databases built in memory, and checks
 * the text, pictures, footnotes, labels and descriptions it delivers. The fixture replaces the
 * hooks for title and author with ones that write to a map shared by the file, keyed by the
 * address of the book record, since a description reaches its book through those hooks. Databases
 * built in memory are first written to files through the scope, because the plug-in reads from
 * paths. Models are compared in a textual form in which numbered tags show the text kinds.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "BookModel.h"
#include "EReaderPlugin.h"
#include "EReaderTestBook.h"
#include "FormatBookHooks.h"
#include "FormatPluginRegistry.h"
#include "ImageEntry.h"
#include "KXFile.h"
#include "KXResource.h"
#include "KXSingleImage.h"
#include "KXTextModel.h"
#include "PalmTypeCache.h"

using namespace ereadertest;
using namespace palmtest;

namespace {

std::string fixturePath(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/formats/ereader/" + name;
}

// The eReader plug-in takes its error texts from the resource of the Mobipocket plug-in, so the
// tests look them up there and do not repeat the wording.
const std::string &message(const char *key) {
    return KXResource::resource("mobipocketPlugin")[key].value();
}

// What the plug-in stores of a description, by record.
struct Description {
    std::string title;
    std::vector<std::string> authors;
};
// The lambdas used as hooks capture nothing and so write to this shared map. The keys are bare
// addresses that own nothing; an entry means something only while its book record lives.
std::map<const BookRecord *, Description> descriptions;

class EReaderPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A null cache takes the place of any installed earlier, so no type remembered from
        // another test can answer for a file.
        PalmTypeCache::install(KXSharedPtr<PalmTypeCache>());
        // The model is read by the plug-in under test only.
        KXBookModelHooks::installed().readWithPlugin = nullptr;
        // The hooks are copied before two of them are replaced; TearDown puts the copy back, or
        // later tests would write to this file's map.
        mySavedHooks = FormatBookHooks::installed();
        FormatBookHooks::installed().setBookTitle = [](BookRecord &book, const std::string &title) {
            descriptions[&book].title = title;
        };
        FormatBookHooks::installed().addBookAuthor = [](BookRecord &book, const std::string &name,
                                                        const std::string &sortKey) {
            // The book gives no sort key of its own, so the plug-in must pass an empty one.
            EXPECT_EQ("", sortKey);
            descriptions[&book].authors.push_back(name);
        };
        descriptions.clear();
    }
    void TearDown() override {
        FormatBookHooks::installed() = mySavedHooks;
        FormatPluginRegistry::deleteInstance();
    }

    // The expectation that readModel succeeds also holds for books that cannot be opened: those
    // give a model without text, not a failure.
    KXSharedPtr<BookModel> read(const std::string &path) {
        resetReadingState();
        KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "windows-1252"));
        KXSharedPtr<BookModel> model(new BookModel(book));
        EXPECT_TRUE(plugin.readModel(*model));
        return model;
    }

    static std::string text(const KXTextModel &model) {
        std::string out;
        for (const std::string &paragraph : paragraphTexts(model)) {
            out += paragraph + "\n";
        }
        return out;
    }

    // The description's result; title and authors in description.
    bool readDescriptionOf(const std::string &path, Description &description) {
        BookRecord book(path);
        const bool result = plugin.readDescription(book);
        // Indexing the map makes an empty description if no hook was called, so a book without
        // metadata gives an empty title and no authors.
        description = descriptions[&book];
        // The record lives on the stack, and the next one may get the same address; an entry left
        // here would then pass for that book's description.
        descriptions.erase(&book);
        return result;
    }

    FormatsScope scope;
    EReaderPlugin plugin;
    FormatBookHooks mySavedHooks;
};

// The books of the generator: the text is what their PML source shows,
// compared word by word; chapters has zlib records, plain PalmDoc ones.
TEST_F(EReaderPluginTest, BooksReadAsTheirSourceShows) {
    struct Case {
        const char *book;
        const char *title;
        const char *author;
    };
    const Case cases[] = {
        {"chapters", "Caf\xC3\xA9 Chapters", "Zo\xC3\xAB Writer"},
        {"plain", "Plain Prose", "Ann Author"},
    };
    for (const Case &c : cases) {
        const std::string path = fixturePath(std::string(c.book) + ".pdb");
        const std::vector<std::string> expected =
            words(fileBytes(fixturePath(std::string(c.book) + ".txt")));
        // A missing or empty text file would make the comparison below pass with nothing on either
        // side.
        ASSERT_GT(expected.size(), 50u) << c.book;
        EXPECT_TRUE(plugin.acceptsFile(KXFile(path))) << c.book;
        EXPECT_EQ("", plugin.tryOpen(path)) << c.book;
        // Comparing words leaves out where lines and paragraphs break, which the source text and
        // the model need not share.
        EXPECT_EQ(expected, words(text(*read(path)->bookTextModel()))) << c.book;

        Description description;
        EXPECT_TRUE(readDescriptionOf(path, description)) << c.book;
        EXPECT_EQ(c.title, description.title) << c.book;
        EXPECT_EQ(std::vector<std::string>{c.author}, description.authors) << c.book;
    }
}

TEST_F(EReaderPluginTest, PictureLinkAndFootnotesOfABookReachTheModel) {
    const std::string path = fixturePath("chapters.pdb");
    KXSharedPtr<BookModel> model = read(path);
    ASSERT_EQ(1u, model->imageMap().size());
    ASSERT_EQ(1u, model->imageMap().count("room.png"));
    const auto *image = dynamic_cast<const KXSingleImage *>(model->imageMap().at("room.png").get());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ("PNG", image->mimeType());
    KXSharedPtr<std::string> data = image->stringData();
    ASSERT_FALSE(data.isNull());
    // The region is the whole PNG file: its signature to its end chunk.
    EXPECT_EQ(0u, data->find("\x89PNG\r\n\x1a\n"));
    // A PNG file ends with a chunk of 12 bytes: length, type and checksum, 4 each. The type
    // therefore starts 8 bytes before the end, and the size is checked first so that the
    // subtraction cannot wrap around.
    ASSERT_GT(data->size(), 12u);
    EXPECT_EQ("IEND", data->substr(data->size() - 8, 4));
    // The link to the second chapter has its target.
    EXPECT_NE(std::string::npos, describe(*model->bookTextModel()).find("<15:second>"));
    ASSERT_EQ(1u, model->labelMap().count("second"));
    const int anchored = model->findLabel("second").paragraphNumber;
    const std::vector<std::string> paragraphs = paragraphTexts(*model->bookTextModel());
    // The paragraph number is checked on both sides before it is used as an index, because a label
    // that points nowhere would read outside the vector.
    ASSERT_GE(anchored, 0);
    ASSERT_LT(static_cast<std::size_t>(anchored), paragraphs.size());
    EXPECT_EQ(0u, paragraphs[anchored].find("The picture below")) << paragraphs[anchored];
    EXPECT_NE(std::string::npos, describe(*model->bookTextModel()).find("[image:room.png]"));

    // Each footnote: linked from the text, its record read into a model of
    // its own. The generator lists them as id, tab, text.
    std::map<std::string, std::string> notes;
    std::istringstream lines(fileBytes(fixturePath("chapters.notes.txt")));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        ASSERT_NE(std::string::npos, tab) << line;
        notes[line.substr(0, tab)] = line.substr(tab + 1);
    }
    ASSERT_EQ(2u, notes.size());
    const BookModel::FootnoteMap &footnotes = model->footnoteMap();
    // Equal counts together with the lookup of every listed id below show that the model holds
    // these footnotes and no others.
    EXPECT_EQ(notes.size(), footnotes.size());
    for (const auto &note : notes) {
        EXPECT_NE(std::string::npos,
                  describe(*model->bookTextModel()).find("<16:" + note.first + ">"))
            << note.first;
        ASSERT_EQ(1u, footnotes.count(note.first)) << note.first;
        EXPECT_EQ(words(note.second), words(text(*footnotes.at(note.first)))) << note.first;
    }
}

TEST_F(EReaderPluginTest, FootnotesAreReadInTheOrderOfTheirRecords) {
    Book book;
    book.texts = {"See\\Fn=\"footnote1\"1\\Fn, \\Fn=\"footnote2\"2\\Fn and "
                  "\\Fn=\"footnote10\"10\\Fn.\n\\B\\iStill open"};
    // The length is given because the ids are separated by zero bytes, at which a plain literal
    // would end: 9 + 1 + 9 + 1 + 10 = 30. By name footnote10 sorts before footnote2, so texts
    // paired with ids in sorted order would come out exchanged.
    book.footnoteIds = std::string("footnote1\0footnote2\0footnote10", 30);
    book.footnoteTexts = {"First note.", "Second \\inote\\i.", "Tenth note."};
    // A picture is added so that the images must still be found in a book that also has footnote
    // records.
    book.images = {{"pic", tinyPng()}};
    const std::string path = scope.writeFile("notes.pdb", book.bytes());
    KXSharedPtr<BookModel> model = read(path);
    // Kind 16 is a footnote link, 17 comes from \i and 18 from \B. Both styles are left open at
    // the end of the text on purpose, for the check of the footnotes below.
    EXPECT_EQ("0:<0>See<16:footnote1>1</16>, <16:footnote2>2</16> and "
              "<16:footnote10>10</16>.\n0:<0><18></18><17><18>Still open\n",
              describe(*model->bookTextModel()));
    const BookModel::FootnoteMap &footnotes = model->footnoteMap();
    ASSERT_EQ(3u, footnotes.size());
    // Nothing of the main text's open kinds carries into a footnote.
    EXPECT_EQ("0:<0>First note.\n", describe(*footnotes.at("footnote1")));
    EXPECT_EQ("0:<0>Second <17>note</17>.\n", describe(*footnotes.at("footnote2")));
    EXPECT_EQ("0:<0>Tenth note.\n", describe(*footnotes.at("footnote10")));
    for (const char *id : {"footnote1", "footnote2", "footnote10"}) {
        const BookModel::Label label = model->findLabel(id);
        // The label of a footnote leads to the very model stored in the footnote map, at its first
        // paragraph, and not to a place in the main text.
        EXPECT_EQ(footnotes.at(id), label.model) << id;
        EXPECT_EQ(0, label.paragraphNumber) << id;
    }
    EXPECT_EQ(1u, model->imageMap().count("pic"));
}

TEST_F(EReaderPluginTest, AcceptsEReaderDatabasesByTheirType) {
    Book book;
    book.texts = {"text"};
    const std::string ereader = book.bytes();
    std::string palmDoc = ereader;
    // Bytes 60 to 67 of a Palm database hold its type and creator. Everything else stays an
    // eReader book, so these eight bytes alone must cause the refusal.
    palmDoc.replace(60, 8, "TEXtREAd");
    struct Case {
        const char *name;
        // A reference is enough, as the string made for the empty row lives as long as the array
        // it initializes.
        const std::string &bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"a.pdb", ereader, true},  {"b.PDB", ereader, true},  {"c.prc", ereader, true},
        {"d.txt", ereader, false}, {"e.pdb", palmDoc, false}, {"f.pdb", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.accepted, plugin.acceptsFile(KXFile(scope.writeFile(c.name, c.bytes))))
            << c.name;
    }
    EXPECT_TRUE(plugin.hasEmbeddedMetaInfo());
    EXPECT_EQ("unknown", plugin.iconName());
    // The addresses are compared, not the texts: the name must be one object shared by all
    // instances, so that the reference does not depend on a particular plug-in.
    EXPECT_EQ(&plugin.iconName(), &EReaderPlugin().iconName());
}

TEST_F(EReaderPluginTest, TryOpenTellsWhyABookCannotBeRead) {
    struct Case {
        const char *name;
        std::uint16_t compression;
        // The key of the message expected from tryOpen; null stands for a book that opens.
        const char *key;
    };
    const Case cases[] = {{"zlib.pdb", 10, nullptr},
                          {"palmdoc.pdb", 2, nullptr},
                          {"drm.pdb", 260, "encryptedFile"},
                          {"other.pdb", 3, "unsupportedCompressionMethod"}};
    for (const Case &c : cases) {
        Book book;
        book.compression = c.compression;
        book.texts = {"text"};
        const std::string path = scope.writeFile(c.name, book.bytes());
        EXPECT_EQ(c.key == nullptr ? std::string() : message(c.key), plugin.tryOpen(path))
            << c.name;
        // A book that does not open gives an empty model.
        EXPECT_EQ(c.key == nullptr ? "text\n" : "", text(*read(path)->bookTextModel())) << c.name;
    }
    // Four bytes are too few for a database header, so the reason given is the general one.
    EXPECT_EQ(message("unknown"), plugin.tryOpen(scope.writeFile("missing.pdb", "PNRd")));
}

TEST_F(EReaderPluginTest, DescriptionComesFromTheMetadataRecord) {
    struct Case {
        const char *name;
        std::string metadata;
        // The two fields of record 0 that can name the metadata record, called by their byte
        // offsets. The one at 46 is tried first, and the one at 44 counts when 46 does not lead to
        // the record.
        int at46;
        int at44;
        bool result;
        const char *title;
        std::vector<std::string> authors;
    };
    // The fields end at zero bytes, so the length must be given: 5 + 6 + 3 letters and 4 zeros
    // make 18. Only the first two fields, title and author, are expected in the description.
    const std::string full("Title\0Author\0a\0b\0c", 18);
    // In the book made here the metadata record is record 2.
    const Case cases[] = {
        {"full", full, 2, 0, true, "Title", {"Author"}},
        {"title only", "Only Title", 2, 0, true, "Only Title", {}},
        {"author only", std::string("\0Writer", 7), 2, 0, true, "", {"Writer"}},
        {"windows-1252",
         std::string("Caf\xE9\0Zo\xEB", 8),
         2,
         0,
         true,
         "Caf\xC3\xA9",
         {"Zo\xC3\xAB"}},
        {"named at 44", full, 0, 2, true, "Title", {"Author"}},
        {"46 before 44", full, 2, 1, true, "Title", {"Author"}},
        {"named nowhere", full, 0, 0, false, "", {}},
        {"past the records", full, 3, 60000, false, "", {}},
        {"empty record", "", 2, 0, false, "", {}},
    };
    for (const Case &c : cases) {
        Book book;
        book.texts = {"text"};
        // The database is put together by hand so that record 0 can name any record. It has
        // records 0 to 2, which makes 3 the first number past the end.
        ZeroRecord zero = book.zero();
        zero.metadata = static_cast<std::uint16_t>(c.at46);
        zero.imagesEnd = static_cast<std::uint16_t>(c.at44);
        const std::string path =
            scope.writeFile(std::string(c.name) + ".pdb",
                            database("PNRdPPrs", {zero.bytes(), book.record("text"), c.metadata}));
        Description description;
        EXPECT_EQ(c.result, readDescriptionOf(path, description)) << c.name;
        // The title and authors are also checked when no description is found: a failed read must
        // not have stored anything.
        EXPECT_EQ(c.title, description.title) << c.name;
        EXPECT_EQ(c.authors, description.authors) << c.name;
    }
}

TEST_F(EReaderPluginTest, DamagedBooksReadCleanly) {
    Book book;
    book.texts = {"Text with\\Fn=\"n1\"a note\\Fn and \\m=\"pic\"a picture."};
    book.footnoteIds = "n1";
    book.footnoteTexts = {"The note."};
    book.images = {{"pic", tinyPng()}};
    const std::string good = book.bytes();
    std::vector<std::string> copies;
    // Cutting the small book every 7 bytes ends it inside the header, the record list and the
    // various records in turn; the larger fixture is cut more coarsely to keep the number of files
    // low.
    for (std::size_t size = 0; size < good.size(); size += 7) {
        copies.push_back(good.substr(0, size));
    }
    const std::string chapters = fileBytes(fixturePath("chapters.pdb"));
    for (std::size_t size = 0; size < chapters.size(); size += 97) {
        copies.push_back(chapters.substr(0, size));
    }
    // Huge counts and offsets past the end, in the header and in record 0.
    std::string hugeRecords = good;
    // Bytes 76 and 77 hold the number of records, which now claims far more than the list
    // contains.
    setUInt16BE(hugeRecords, 76, 65535);
    copies.push_back(hugeRecords);
    std::string pastEnd = good;
    // The record list starts at byte 78 with 8 bytes an entry, the first four being the record's
    // offset; this sends record 3 far past the end of the file.
    setUInt32BE(pastEnd, 78 + 8 * 3, 0x7FFFFFFF);
    copies.push_back(pastEnd);
    // The metadata record is the last one of this book, so its number plus one is the record
    // count, and record 0 starts right behind that many entries.
    const std::size_t zeroStart = 78 + 8 * (book.zero().metadata + 1);
    for (std::size_t field : {12, 28, 40, 44, 46, 48, 52}) {
        std::string huge = good;
        setUInt16BE(huge, zeroStart + field, 65535);
        copies.push_back(huge);
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const std::string path = scope.writeFile("damaged" + std::to_string(i) + ".pdb", copies[i]);
        // The results of tryOpen and readDescriptionOf are not checked, since a cut may fall where
        // the book is still readable. What counts is that each call returns and that readModel
        // still reports success.
        plugin.tryOpen(path);
        read(path);
        Description description;
        readDescriptionOf(path, description);
    }
    // The field at 28 counts the footnotes. With 65535 claimed and one present, the model must
    // hold that one and make up no others.
    std::string hugeFootnotes = good;
    setUInt16BE(hugeFootnotes, zeroStart + 28, 65535);
    const std::string path = scope.writeFile("footnotes.pdb", hugeFootnotes);
    EXPECT_EQ(1u, read(path)->footnoteMap().size());
}

} // namespace
