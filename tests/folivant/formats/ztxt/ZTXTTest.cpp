/*
 * Checks the zTXT reader, from raw record decoding up to the filled book model and the options
 * page. Helpers deflate a text into records, put a hand-built record 0 in front and wrap it all as
 * a Palm database, so a test can damage a chosen byte and still know what text should come out.
 * ZTXTStream is driven directly through decode, while the fixture's modelText sends a file through
 * the plug-in's repeated reading passes. Those passes depend on global reading state, which has to
 * be reset before each model is filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "BookModel.h"
#include "FormatModelSource.h"
#include "FormatPluginRegistry.h"
#include "KXDialogManager.h"
#include "KXFile.h"
#include "KXHeadlessDialogContent.h"
#include "KXInputLimits.h"
#include "KXOptionsDialog.h"
#include "KXResource.h"
#include "KXTextModel.h"
#include "PalmTypeCache.h"
#include "PlainTextInfoPage.h"
#include "ReadingPassState.h"
#include "ZTXTPlugin.h"
#include "ZTXTStream.h"

using namespace palmtest;

namespace {

std::string ztxtFixture(const std::string &name) {
    // The name is appended to the path as it stands, so it may climb to a sibling directory, as
    // "../palmdoc/sample.pdb" does below.
    return fileBytes(std::string(QUILLO_TEST_DATA) + "/formats/ztxt/" + name);
}

std::string ztxtReadAll(KXInputStream &stream) {
    // A chunk of 1000 does not divide a 4096-byte record, so reads straddle record boundaries: the
    // fifth covers bytes 4000 to 4999.
    return readInChunks(stream, 1000);
}

std::string decode(const std::string &book) {
    ZTXTStream stream(memoryStream(book));
    if (!stream.open()) {
        // A marker instead of an empty string lets a test tell a book that is refused from one
        // that opens and yields no text.
        return "(no open)";
    }
    return ztxtReadAll(stream);
}

// Builds the 32-byte record 0, big-endian: the text record count is at offset 2, the text length
// at 4, the record size at 8 and the random access flag at 18. Tests that patch or truncate this
// record rely on these offsets.
std::string zeroRecord(std::uint16_t textRecords, std::uint32_t textLength,
                       std::uint16_t recordSize, bool randomAccess) {
    std::string zero;
    putUInt16BE(zero, 0x012C);
    putUInt16BE(zero, textRecords);
    putUInt32BE(zero, textLength);
    putUInt16BE(zero, recordSize);
    zero.append(8, '\0');
    zero.push_back(randomAccess ? 1 : 0);
    zero.resize(32, '\0');
    return zero;
}

// The text records of a zTXT book. Random access: a full flush after each
// record's worth of text. Otherwise one stream cut every pieceSize bytes.
std::vector<std::string> textRecords(const std::string &text, std::uint16_t recordSize,
                                     bool randomAccess, std::size_t pieceSize = 1000) {
    z_stream z{};
    deflateInit(&z, 9);
    std::vector<std::string> records;
    std::string all;
    // The start == 0 clause lets an empty text through once, so it still yields a finished stream.
    for (std::size_t start = 0; start < text.size() || start == 0; start += recordSize) {
        const std::size_t length = std::min<std::size_t>(recordSize, text.size() - start);
        // A text that is an exact multiple of the record size ends with its last full record: 8192
        // bytes at 4096 finish at start 4096, with no empty record after it.
        const bool last = start + recordSize >= text.size();
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data() + start));
        z.avail_in = static_cast<uInt>(length);
        std::string out;
        int code;
        // A full output buffer may mean that deflate still holds data, so it is called again with
        // the same flush mode until it leaves room in the buffer or ends the stream. The input
        // pointers are set once outside this loop because zlib advances them itself.
        do {
            char chunk[4096];
            z.next_out = reinterpret_cast<Bytef *>(chunk);
            z.avail_out = sizeof chunk;
            // A full flush resets the compressor's history, so later data never refers back across
            // a record boundary. That is what lets one record be lost without spoiling the next.
            code = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
            out.append(chunk, sizeof chunk - z.avail_out);
        } while (z.avail_out == 0 && code != Z_STREAM_END);
        if (randomAccess) {
            records.push_back(out);
        } else {
            all += out;
        }
        if (last) {
            break;
        }
    }
    deflateEnd(&z);
    // Pieces are cut without regard to deflate boundaries, so a continuous record means nothing
    // without those before it.
    for (std::size_t i = 0; !randomAccess && i < all.size(); i += pieceSize) {
        records.push_back(all.substr(i, pieceSize));
    }
    return records;
}

std::string ztxtBook(const std::string &text, std::uint16_t recordSize, bool randomAccess,
                     std::size_t pieceSize = 1000, int announcedExtra = 0) {
    std::vector<std::string> records = textRecords(text, recordSize, randomAccess, pieceSize);
    // The count is taken before the insertion, so it covers the text records and leaves out record
    // 0. A positive announcedExtra makes the book promise more records than it holds.
    records.insert(records.begin(),
                   zeroRecord(static_cast<std::uint16_t>(records.size() + announcedExtra),
                              static_cast<std::uint32_t>(text.size()), recordSize, randomAccess));
    return database("zTXTGPlm", records);
}

// Gives 15090 bytes: four records at size 4096, the last holding 2802 bytes. Tests that write a
// literal 4 into record 0 or patch entry 3 depend on that count.
std::string sampleText() {
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "Line " + std::to_string(i) + " of the weasel's long scroll.\n";
    }
    return text;
}

// Offset of entry i of the record list.
std::size_t entry(std::size_t i) {
    // An entry begins with its four-byte big-endian offset, so entry(3) is 102 and the low byte of
    // that offset is at 105.
    return 78 + 8 * i;
}

class ZTXTTest : public ::testing::Test {
protected:
    void SetUp() override { PalmTypeCache::install(KXSharedPtr<PalmTypeCache>()); }
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // The book model's text when the plug-in reads the file; the model is
    // made for no file, so nothing but this plug-in fills it.
    std::string modelText(const std::string &path) {
        // BookPartlyRead is global and steers the loop below, so state left by an earlier book
        // must go first.
        resetReadingState();
        KXSharedPtr<BookRecord> none(new BookRecord(""));
        BookModel model(none);
        FormatModelSource::record(model, path, "UTF-8");
        int passes = 0;
        do {
            // One call may read only part of the book; the pass limit keeps a read that never
            // completes from hanging the test.
            EXPECT_TRUE(plugin.readModel(model));
        } while (BookPartlyRead != 0 && ++passes < 10000);
        std::string text;
        for (const std::string &paragraph : paragraphTexts(*model.bookTextModel())) {
            text += paragraph + "\n";
        }
        return text;
    }

    FormatsScope scope;
    ZTXTPlugin plugin;
};

TEST_F(ZTXTTest, ReadsBooksOfBothModesAsTheirSource) {
    for (const char *book : {"random", "stream"}) {
        const std::string name = std::string(book) + ".pdb";
        const std::string source = ztxtFixture(std::string(book) + ".txt");
        ASSERT_FALSE(source.empty()) << book;
        const std::string bytes = ztxtFixture(name);
        ZTXTStream stream(memoryStream(bytes));
        ASSERT_TRUE(stream.open()) << book;
        EXPECT_EQ(name == "random.pdb", stream.isRandomAccess()) << book;
        EXPECT_EQ(source, ztxtReadAll(stream)) << book;

        const std::string path = scope.writeFile(name, bytes);
        // The model holds paragraphs, not the file's own lines, so the two are compared word by
        // word.
        EXPECT_EQ(words(source), words(modelText(path))) << book;
    }
}

TEST_F(ZTXTTest, StreamEdgeCases) {
    const std::string text = sampleText();
    ASSERT_GT(text.size(), 3u * 4096u);
    // More records announced than present: the present ones are read.
    EXPECT_EQ(text, decode(ztxtBook(text, 4096, true, 0, 5)));
    // A continuous stream cut into pieces of every size decodes whole.
    for (std::size_t piece : {1u, 7u, 333u, 5000u}) {
        EXPECT_EQ(text, decode(ztxtBook(text, 4096, false, piece))) << piece;
    }
    // The last record expands to less than the record size.
    EXPECT_EQ(text, decode(ztxtBook(text, 5000, true)));

    // Record size 0 and a zero record too short for its fields do not open.
    std::string book = ztxtBook(text, 4096, true);
    // One entry for record 0 and four for the text records put record 0 at 118. The next line
    // confirms that no gap follows the list, which the patch at zero + 8 needs.
    const std::size_t zero = 78 + 8 * 5;
    ASSERT_EQ(static_cast<unsigned char>(book[entry(0) + 3]), zero);
    std::string sizeZero = book;
    setUInt16BE(sizeZero, zero + 8, 0);
    EXPECT_EQ("(no open)", decode(sizeZero));
    std::vector<std::string> records = textRecords(text, 4096, true);
    // Nine bytes stop in the middle of the record size, which takes up bytes 8 and 9.
    records.insert(records.begin(), zeroRecord(4, 0, 4096, true).substr(0, 9));
    EXPECT_EQ("(no open)", decode(database("zTXTGPlm", records)));

    ZTXTStream stream(memoryStream(book));
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(0u, stream.openedSize());
    char head[10];
    ASSERT_EQ(10u, stream.read(head, 10));
    EXPECT_EQ(text.substr(0, 10), std::string(head, 10));
    stream.seek(5000, true);
    // Goes back from the second record into the first, so the stream has to return to text it has
    // already passed. The position counts from the start of the text, not from the current one.
    stream.seek(100, true);
    ASSERT_EQ(10u, stream.read(head, 10));
    EXPECT_EQ(text.substr(100, 10), std::string(head, 10));
}

TEST_F(ZTXTTest, DamagedBooksEndTheirTextCleanly) {
    const std::string text = sampleText();
    const std::string random = ztxtBook(text, 4096, true);
    const std::string continuous = ztxtBook(text, 4096, false, 200);
    // Byte 77 is the low byte of the record count; more than four records ensures that entry 3
    // exists to be patched below.
    ASSERT_GT(static_cast<unsigned char>(continuous[77]), 4);

    // Cut anywhere: what comes out is the start of the text, never more.
    for (const std::string *book : {&random, &continuous}) {
        for (std::size_t size = 0; size < book->size(); size += 37) {
            const std::string decoded = decode(book->substr(0, size));
            if (decoded != "(no open)") {
                // If more than the text came out, substr would return the whole text and the
                // comparison would fail, so this also catches surplus output.
                EXPECT_EQ(text.substr(0, decoded.size()), decoded) << size;
            }
        }
    }

    struct Case {
        const char *what;
        std::string bytes;
        std::string expected;
    };
    std::vector<Case> cases;
    {
        // The second record's deflate data is garbage: it is passed over and
        // the records after it still decode on their own.
        std::vector<std::string> records = textRecords(text, 4096, true);
        // Keeping the length leaves the other records where they were. Index 1 is the second text
        // record, as record 0 is not inserted yet, so bytes 4096 to 8191 are the ones lost.
        records[1] = std::string(records[1].size(), '\xFF');
        records.insert(records.begin(), zeroRecord(4, 0, 4096, true));
        cases.push_back({"bad inflate data in one record", database("zTXTGPlm", records),
                         text.substr(0, 4096) + text.substr(8192)});
    }
    {
        std::string bytes = random;
        setUInt32BE(bytes, entry(3), 0x7FFFFFF0);
        cases.push_back({"record offset past the end", bytes, "(no open)"});
    }
    {
        // Record 3 starts before record 2: the text ends after record 1...
        std::string bytes = random;
        // The two low bytes are enough because the whole book is far smaller than 65536 bytes.
        const std::size_t second = (static_cast<unsigned char>(bytes[entry(2) + 2]) << 8) |
                                   static_cast<unsigned char>(bytes[entry(2) + 3]);
        setUInt32BE(bytes, entry(3), static_cast<std::uint32_t>(second - 10));
        cases.push_back({"offsets running backwards", bytes, text.substr(0, 4096)});
    }
    {
        // ...and a continuous stream whose records run backwards has none.
        std::string bytes = continuous;
        // Offset 100 falls inside the record list itself, well before record 2.
        setUInt32BE(bytes, entry(3), 100);
        cases.push_back({"continuous stream with backward offsets", bytes, ""});
    }
    {
        std::string bytes = continuous;
        // Lands 8 bytes into the first text record, just past the 32 bytes of record 0. The mask
        // undoes sign extension of the count byte, and XOR with a nonzero value is certain to
        // change the target.
        bytes[78 + 8 * (bytes[77] & 0xFF) + 40] ^= 0x55;
        cases.push_back({"continuous stream with damaged deflate data", bytes, "?"});
    }
    {
        std::string bytes = random;
        // A list of 65535 entries would need over 524000 bytes, far more than the file has.
        setUInt16BE(bytes, 76, 0xFFFF);
        cases.push_back({"huge record count", bytes, "(no open)"});
    }
    for (const Case &c : cases) {
        const std::string decoded = decode(c.bytes);
        if (c.expected == "?") {
            // Whatever it decodes to, it ends.
            EXPECT_LE(decoded.size(), text.size() * 2) << c.what;
        } else {
            EXPECT_EQ(c.expected, decoded) << c.what;
        }
        const std::string path = scope.writeFile("damaged.pdb", c.bytes);
        // The text is ignored, but modelText still expects every readModel call to succeed, even
        // for books whose stream does not open.
        modelText(path);
    }
}

TEST_F(ZTXTTest, PluginAcceptsDescribesAndOffersThePlainTextPage) {
    const std::string book = ztxtBook(sampleText(), 4096, true);
    const std::string path = scope.writeFile("weasel.pdb", book);
    EXPECT_TRUE(plugin.acceptsFile(KXFile(path)));
    // A Palm database of another kind is refused despite its extension, and the next check refuses
    // a genuine zTXT book named .txt: both content and extension count.
    EXPECT_FALSE(plugin.acceptsFile(
        KXFile(scope.writeFile("other.pdb", ztxtFixture("../palmdoc/sample.pdb")))));
    EXPECT_FALSE(plugin.acceptsFile(KXFile(scope.writeFile("weasel.txt", book))));
    EXPECT_FALSE(plugin.hasEmbeddedMetaInfo());
    EXPECT_EQ("weasel", plugin.iconName());
    // Comparing addresses shows that the name is one string shared by all instances, not a copy in
    // each.
    EXPECT_EQ(&plugin.iconName(), &ZTXTPlugin().iconName());
    EXPECT_TRUE(plugin.tryOpen(path).empty());

    BookRecord record(path);
    // This mode must be tried first, while the record's encoding is still empty; the second call
    // fills it in.
    ShelfInfoMode = 1;
    EXPECT_TRUE(plugin.readDescription(record));
    EXPECT_EQ("", record.encoding);
    ShelfInfoMode = 0;
    EXPECT_TRUE(plugin.readDescription(record));
    EXPECT_FALSE(record.encoding.empty());

    class Dialog : public KXOptionsDialog {
    public:
        KXDialogContent &createTab(const std::string &key) override {
            keys.push_back(key);
            return addTab(
                new KXHeadlessDialogContent(KXDialogManager::dialogResource()["bookInfo"][key]));
        }
        bool run() override { return false; }
        std::vector<std::string> keys;
    };
    // Leading white space and an upper-case tag must not hide that this is HTML, for which the
    // page leaves out the empty lines entry.
    const std::string html = ztxtBook(" \r\n\t<HTML><body>Hi</body></HTML>", 4096, true);
    const std::string htmlPath = scope.writeFile("html.pdb", html);
    for (const std::string *file : {&path, &htmlPath}) {
        Dialog dialog;
        // The page is declared after the dialog and so is destroyed before it.
        std::unique_ptr<FormatInfoPage> page(plugin.createInfoPage(dialog, *file));
        auto *plain = dynamic_cast<PlainTextInfoPage *>(page.get());
        ASSERT_NE(nullptr, plain);
        EXPECT_EQ(std::vector<std::string>{"Text"}, dialog.keys);
        EXPECT_EQ(file == &path, plain->emptyLinesEntry != nullptr) << *file;
    }
}

TEST_F(ZTXTTest, PlainTextPageDetectsTheLayoutOfTheInflatedText) {
    const std::string text = sectionedText();
    const std::string path = scope.writeFile("layout.pdb", ztxtBook(text, 4096, true));
    class Dialog : public KXOptionsDialog {
    public:
        KXDialogContent &createTab(const std::string &key) override {
            return addTab(
                new KXHeadlessDialogContent(KXDialogManager::dialogResource()["bookInfo"][key]));
        }
        bool run() override { return false; }
    };
    Dialog dialog;
    // The layout can only be detected from the inflated text, so creating the page has to decode
    // the book first.
    std::unique_ptr<FormatInfoPage> page(plugin.createInfoPage(dialog, path));
    auto *plain = dynamic_cast<PlainTextInfoPage *>(page.get());
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(plain->formatOptions.initialized.value());
    EXPECT_EQ(6, plain->formatOptions.breakType.value());
    EXPECT_TRUE(plain->formatOptions.createContentsTable.value());
    EXPECT_EQ(4, plain->formatOptions.emptyLinesBeforeNewSection.value());
}

} // namespace

// A text that inflates past the engine's bound is only begun, and the model
// the plug-in fills says so, though it holds next to nothing (the reader
// drops the comments that make up the text); one that ends on the bound is
// whole.
TEST_F(ZTXTTest, TextPastTheBoundIsShownCut) {
    const std::string head = "<html><body>";
    const std::string comment = "<!--" + std::string(247, 'x') + "-->";
    const std::size_t room = KXInputLimits::MaxDecodedTextSize - head.size();
    const std::size_t comments = room / comment.size();
    const std::size_t rest = room % comment.size();
    // The shortest comment, "<!---->", takes 7 bytes, so a remainder of 1 to 6 could not be
    // filled. A remainder of 100 would become 93 letters plus those 7.
    ASSERT_TRUE(rest == 0 || rest >= 7) << rest;
    std::string bounded = head;
    for (std::size_t i = 0; i < comments; ++i) {
        bounded += comment;
    }
    if (rest != 0) {
        bounded += "<!--" + std::string(rest - 7, 'x') + "-->";
    }
    ASSERT_EQ(KXInputLimits::MaxDecodedTextSize, bounded.size());
    const struct {
        const char *what;
        std::string text;
        bool cut;
    } cases[] = {
        {"ends on the bound", bounded, false},
        {"goes on past it", bounded + "<p>The weasel slept.</p></body></html>", true},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile("bound.pdb", ztxtBook(c.text, 8192, true));
        const PluginModelSize model = pluginModelSize(plugin, path, "UTF-8");
        EXPECT_EQ(c.cut, model.cut) << c.what;
        // The small model shows that the cut flag follows the amount of text decoded, not the
        // amount stored.
        EXPECT_LT(model.bytes, KXInputLimits::MaxDecodedTextSize / 8) << c.what;
    }
}
