/*
 * Runs the PalmDoc plug-in from the file to the finished model: which files it accepts, what text
 * it reads, how it answers damage, and what it sets in book records and layout options. The tests
 * share a fixture whose read() resets the reading state and repeats readModel() until the book is
 * complete. Layout options are stored by file path, so the tests that look at them write each book
 * under a name of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "BookModel.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXDialogManager.h"
#include "KXFile.h"
#include "KXHeadlessDialogContent.h"
#include "KXOptionsDialog.h"
#include "KXResource.h"
#include "KXTextModel.h"
#include "PalmDocPlugin.h"
#include "PalmDocStream.h"
#include "PalmTypeCache.h"
#include "PlainTextFormatOptions.h"
#include "PlainTextInfoPage.h"
#include "ReadingPassState.h"

using namespace palmtest;

namespace {

std::string palmDocPluginFixturePath(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/formats/palmdoc/" + name;
}

// The plug-in's messages are looked up under the mobipocketPlugin key of the resources.
const std::string &palmDocPluginMessage(const char *key) {
    return KXResource::resource("mobipocketPlugin")[key].value();
}

// Options dialog that can be filled without being run. createTab() notes each key before it hands
// the content to addTab(), so a test can tell which tabs a page asked for.
class TabDialog : public KXOptionsDialog {
public:
    KXDialogContent &createTab(const std::string &key) override {
        tabKeys.push_back(key);
        return addTab(
            new KXHeadlessDialogContent(KXDialogManager::dialogResource()["bookInfo"][key]));
    }
    bool run() override { return false; }

    std::vector<std::string> tabKeys;
};

class PalmDocPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        PalmTypeCache::install(KXSharedPtr<PalmTypeCache>());
        // The model is read by the plug-in under test only, not again by
        // the registry when it is made.
        KXBookModelHooks::installed().readWithPlugin = nullptr;
    }
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // The book's text as the plug-in reads it, every pass; passes counts
    // them.
    std::string read(const std::string &path, const std::string &encoding, int *passes = nullptr) {
        resetReadingState();
        KXSharedPtr<BookRecord> book(new BookRecord(path, "en", encoding));
        BookModel model(book);
        int count = 0;
        // BookPartlyRead is nonzero while a pass has left text unread. The limit of 10000 passes
        // ends the loop for a book that never gets finished.
        do {
            EXPECT_TRUE(plugin.readModel(model));
            ++count;
        } while (BookPartlyRead != 0 && count < 10000);
        if (passes != nullptr) {
            *passes = count;
        }
        std::string text;
        for (const std::string &paragraph : paragraphTexts(*model.bookTextModel())) {
            text += paragraph + "\n";
        }
        return text;
    }

    FormatsScope scope;
    PalmDocPlugin plugin;
};

// sample and plain are txt2pdbdoc's books, with the text its -d decodes;
// river, accents (cp1252) and large come from the generator's own PalmDoc
// writer, with the text that went into them.
TEST_F(PalmDocPluginTest, ReadsTheTextOfEachBook) {
    struct Case {
        const char *book;
        const char *expected;
        const char *title;
        const char *encoding;
    };
    const Case cases[] = {
        {"sample.pdb", "sample.txt", "Sample", "windows-1252"},
        {"plain.pdb", "plain.txt", "Plain Pages", "windows-1252"},
        {"river.pdb", "river.txt", "River Letters", "windows-1252"},
        {"accents.pdb", "accents.txt", "Accented Words", "windows-1252"},
        {"large.pdb", "large.txt", "Large Book", "windows-1252"},
    };
    for (const Case &c : cases) {
        const std::string path = palmDocPluginFixturePath(c.book);
        // Comparing words keeps differences in line breaks and spacing out of the result.
        const std::vector<std::string> expected =
            words(fileBytes(palmDocPluginFixturePath(c.expected)));
        ASSERT_GT(expected.size(), 100u) << c.book;
        EXPECT_TRUE(plugin.acceptsFile(KXFile(path))) << c.book;
        EXPECT_EQ("", plugin.tryOpen(path)) << c.book;
        int passes = 0;
        EXPECT_EQ(expected, words(read(path, c.encoding, &passes))) << c.book;
        // Needing more than one pass covers the resuming of a partly read book.
        if (std::string(c.book) == "large.pdb") {
            EXPECT_GT(passes, 1);
        }
        // The braces are needed: with parentheses this line would declare a function named stream.
        PalmDocStream stream{KXFile(path)};
        ASSERT_TRUE(stream.open()) << c.book;
        EXPECT_EQ(c.title, std::string(stream.pdbHeader().name.c_str())) << c.book;
    }
}

TEST_F(PalmDocPluginTest, AcceptsTextReadDatabasesByTheirHeader) {
    const std::string palmDoc = palmDocBook("some text", false);
    std::string mobi = palmDoc;
    // Bytes 60 to 67 of the header hold type and creator, so only the kind of database changes.
    mobi.replace(60, 8, "BOOKMOBI");
    struct Case {
        const char *name;
        // The temporary string made for the "TEXtREAd" literal lives as long as cases, because the
        // array is initialized as an aggregate. A constructor in Case would end that and leave the
        // reference dangling.
        const std::string &bytes;
        bool accepted;
    };
    // Extension and header must both fit. The extension is matched without regard to case, a good
    // database named .txt is refused, and the last file has the right letters but is too short to
    // have them at offset 60.
    const Case cases[] = {
        {"a.pdb", palmDoc, true},     {"b.PDB", palmDoc, true},  {"c.prc", palmDoc, true},
        {"d.mobi", palmDoc, true},    {"e.txt", palmDoc, false}, {"f.mobi", mobi, false},
        {"g.pdb", "TEXtREAd", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.accepted, plugin.acceptsFile(KXFile(scope.writeFile(c.name, c.bytes))))
            << c.name;
    }
    EXPECT_TRUE(plugin.hasEmbeddedMetaInfo());
    EXPECT_EQ("palm", plugin.iconName());
    // Comparing addresses checks that two instances give out the same string, not equal copies.
    EXPECT_EQ(&plugin.iconName(), &PalmDocPlugin().iconName());
}

// Damaged copies of a real book: every operation ends with its usual
// result, the text comes out shortened or not at all.
TEST_F(PalmDocPluginTest, DamagedCopiesFailCleanly) {
    const std::string book = fileBytes(palmDocPluginFixturePath("river.pdb"));
    const std::string text = read(palmDocPluginFixturePath("river.pdb"), "windows-1252");
    // The record count is a big-endian 16-bit number at offset 76. The record list follows at 78
    // with 8 bytes for each entry, the first four being the record's offset.
    const std::uint16_t records = static_cast<std::uint16_t>(
        static_cast<unsigned char>(book[76]) << 8 | static_cast<unsigned char>(book[77]));
    // The backwards case swaps entries 1 and 2, which needs at least three records.
    ASSERT_GE(records, 3);
    auto byteAt = [&book](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(book[i]));
    };
    // The zero record's own offset: writers leave a gap after the list.
    const std::uint32_t zero = byteAt(78) << 24 | byteAt(79) << 16 | byteAt(80) << 8 | byteAt(81);
    ASSERT_GE(zero, 78u + 8 * records);

    struct Case {
        const char *name;
        std::string bytes;
        const char *message; // nullptr: whatever opening says
    };
    std::vector<Case> cases;
    // Each change works on a fresh copy of the book, so the damages don't add up.
    auto damaged = [&](const char *name, const char *message, auto change) {
        std::string copy = book;
        change(copy);
        cases.push_back({name, copy, message});
    };
    damaged("offset past the end", "unknown",
            [](std::string &b) { setUInt32BE(b, 78 + 8, 0xFFFFFF00u); });
    damaged("zero record past the end", "unknown",
            [](std::string &b) { setUInt32BE(b, 78, static_cast<std::uint32_t>(b.size() + 1)); });
    damaged("huge record count", "unknown", [](std::string &b) { setUInt16BE(b, 76, 0xFFFF); });
    damaged("no records", "unknown", [](std::string &b) { setUInt16BE(b, 76, 0); });
    // Places in the zero record, counted from its start: compression at 0, text record count at 8,
    // record size at 10.
    damaged("huge text record count", nullptr,
            [zero](std::string &b) { setUInt16BE(b, zero + 8, 0xFFFF); });
    damaged("huge record size", nullptr,
            [zero](std::string &b) { setUInt16BE(b, zero + 10, 0xFFFF); });
    damaged("record size 0", "unknown", [zero](std::string &b) { setUInt16BE(b, zero + 10, 0); });
    damaged("unknown compression", "unsupportedCompressionMethod",
            [zero](std::string &b) { setUInt16BE(b, zero, 9); });
    damaged("records backwards", nullptr, [](std::string &b) {
        const std::string first = b.substr(78 + 8, 4);
        b.replace(78 + 8, 4, b.substr(78 + 16, 4));
        b.replace(78 + 16, 4, first);
    });
    damaged("record inside the header", nullptr, [](std::string &b) { setUInt32BE(b, 78 + 8, 0); });
    for (std::size_t length :
         {std::size_t(0), std::size_t(40), std::size_t(70), std::size_t(80), std::size_t(zero),
          std::size_t(zero + 10), book.size() / 2, book.size() - 1}) {
        // A cut at or before the start of the zero record leaves none of it, so opening must fail.
        // Longer copies may open or not.
        cases.push_back(
            {"truncated", book.substr(0, length), length <= zero ? "unknown" : nullptr});
    }

    for (const Case &c : cases) {
        const std::string path = scope.writeFile("damaged.pdb", c.bytes);
        const std::string &opened = plugin.tryOpen(path);
        if (c.message != nullptr) {
            EXPECT_EQ(palmDocPluginMessage(c.message), opened) << c.name;
            EXPECT_FALSE(opened.empty()) << c.name;
        }
        // read() also expects readModel() to return true, so a book that can't be opened still
        // counts as read, only with no text.
        const std::string got = read(path, "windows-1252");
        if (c.message != nullptr) {
            EXPECT_EQ("", got) << c.name;
        } else {
            // Never more text than the whole book holds in its records.
            EXPECT_LE(got.size(), text.size() + 65535u * records) << c.name;
        }
        KXSharedPtr<BookRecord> record(new BookRecord(path));
        EXPECT_TRUE(plugin.readDescription(*record)) << c.name;
    }
}

TEST_F(PalmDocPluginTest, DescriptionSettlesTheEncodingUnlessShelfListing) {
    const std::string path =
        scope.writeFile("d.pdb", fileBytes(palmDocPluginFixturePath("river.pdb")));
    BookRecord listed(path);
    // In this mode encoding and language stay unset, and encodingStores at 0 shows that no
    // encoding was stored in between. The EXPECT checks don't leave the test, so the mode is back
    // at 0 for the second half even when one fails.
    ShelfInfoMode = 1;
    EXPECT_TRUE(plugin.readDescription(listed));
    EXPECT_EQ("", listed.encoding);
    EXPECT_EQ("", listed.language);
    EXPECT_EQ(0, listed.encodingStores);
    BookRecord missing(path + ".gone");
    EXPECT_TRUE(plugin.readDescription(missing));
    ShelfInfoMode = 0;

    BookRecord book(path);
    EXPECT_TRUE(plugin.readDescription(book));
    EXPECT_FALSE(book.encoding.empty());
    EXPECT_FALSE(book.language.empty());
}

TEST_F(PalmDocPluginTest, KeepsTheLayoutOptionsOnceSet) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "line " + std::to_string(i) + " of a hard-wrapped paragraph\n";
    }
    const std::string path = scope.writeFile("o.pdb", palmDocBook(text, true));
    {
        PlainTextFormatOptions options(path);
        options.breakType.setValue(PlainTextFormatOptions::BREAK_AT_EMPTY_LINE);
        options.initialized.setValue(true);
    }
    read(path, "UTF-8");
    // The unary plus hands EXPECT_EQ a plain integer value instead of the named constant, which
    // the macro takes by reference.
    EXPECT_EQ(+PlainTextFormatOptions::BREAK_AT_EMPTY_LINE,
              PlainTextFormatOptions(path).breakType.value());

    // The opposite case: reading a file without stored options settles them and sets initialized.
    const std::string fresh = scope.writeFile("f.pdb", palmDocBook(text, true));
    read(fresh, "UTF-8");
    EXPECT_TRUE(PlainTextFormatOptions(fresh).initialized.value());
}

TEST_F(PalmDocPluginTest, HtmlTextIsReadAsText) {
    const std::string path =
        scope.writeFile("h.pdb", palmDocBook("  \n<HTML><body>Hello there</body></HTML>\n", true));
    // Only the phrase is looked for, so the test leaves open whether the tags stay in the text.
    EXPECT_NE(std::string::npos, read(path, "UTF-8").find("Hello there"));
}

TEST_F(PalmDocPluginTest, PlainTextPageOnlyForTextBooks) {
    std::string jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg.resize(64, 'j');
    struct Case {
        const char *name;
        std::string bytes;
        bool page;
        bool contentsEntries;
    };
    // HTML text still gets the page, but without the contents entries. The book with a JPEG behind
    // its single text record gets no page, nor does the file cut to 60 bytes, which ends just
    // before the type.
    const Case cases[] = {
        {"text.pdb", palmDocBook("Chapter one\n\nSome text.\n", true), true, true},
        {"html.pdb", palmDocBook(" \n<html><body>x</body></html>", true), true, false},
        {"images.pdb", database("TEXtREAd", {palmDocZeroRecord(1, 3, 1, 4096), "abc", jpeg}), false,
         false},
        {"cut.pdb", palmDocBook("text", false).substr(0, 60), false, false},
    };
    for (const Case &c : cases) {
        // Declared before the page, so it outlives the page that was made on it.
        TabDialog dialog;
        std::unique_ptr<FormatInfoPage> page(
            plugin.createInfoPage(dialog, scope.writeFile(c.name, c.bytes)));
        ASSERT_EQ(c.page, page != nullptr) << c.name;
        if (c.page) {
            EXPECT_EQ(std::vector<std::string>{"Text"}, dialog.tabKeys) << c.name;
            auto *text = dynamic_cast<PlainTextInfoPage *>(page.get());
            ASSERT_NE(nullptr, text) << c.name;
            EXPECT_EQ(c.contentsEntries, text->emptyLinesEntry != nullptr) << c.name;
        }
    }
}

TEST_F(PalmDocPluginTest, PlainTextPageDetectsTheLayoutOfTheDecodedText) {
    // Read from the compressed file's bytes, the layout would be that of
    // the database, and reading the book would take it as settled.
    const std::string text = sectionedText();
    const std::string path = scope.writeFile("layout.pdb", palmDocBook(text, true));
    TabDialog dialog;
    std::unique_ptr<FormatInfoPage> page(plugin.createInfoPage(dialog, path));
    auto *plain = dynamic_cast<PlainTextInfoPage *>(page.get());
    // The cast gives null both for no page and for a page of another class, so this one check
    // covers both.
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(plain->formatOptions.initialized.value());
    EXPECT_EQ(6, plain->formatOptions.breakType.value());
    EXPECT_TRUE(plain->formatOptions.createContentsTable.value());
    EXPECT_EQ(4, plain->formatOptions.emptyLinesBeforeNewSection.value());
}

} // namespace
