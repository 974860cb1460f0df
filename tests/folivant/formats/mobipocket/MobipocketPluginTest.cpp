#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "../pdb/PalmTestDatabase.h"
#include "BookModel.h"
#include "FormatPluginRegistry.h"
#include "ImageEntry.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "MobipocketPlugin.h"
#include "PalmDocPlugin.h"
#include "PalmTypeCache.h"
#include "ReadingPassState.h"

namespace {

struct MobipocketTestExth {
    std::uint32_t type;
    std::string data;
    // The length field as written; 0: the true length.
    std::uint32_t length = 0;
};

std::string mobipocketTestUInt32(std::uint32_t value) {
    std::string out;
    palmtest::putUInt32BE(out, value);
    return out;
}

// A Mobipocket book: record 0 with the MOBI header, the EXTH block and the
// title, the text in PalmDoc-compressed records of 4096 bytes, then the
// extra records as they are.
std::string mobipocketTestBook(const std::string &text, const std::string &title,
                               const std::vector<MobipocketTestExth> &exth,
                               const std::vector<std::string> &extraRecords,
                               std::uint32_t exthCount = 0xFFFFFFFF,
                               const std::vector<std::string> &trailing = {},
                               std::uint16_t extraFlags = 0) {
    std::vector<std::string> textRecords;
    for (std::size_t at = 0; at < text.size(); at += 4096) {
        textRecords.push_back(palmtest::compressPalmDoc(text.substr(at, 4096)));
        if (textRecords.size() <= trailing.size()) {
            textRecords.back() += trailing[textRecords.size() - 1];
        }
    }
    std::string zero =
        palmtest::palmDocZeroRecord(2, static_cast<std::uint32_t>(text.size()),
                                    static_cast<std::uint16_t>(textRecords.size()), 4096);
    zero.resize(16);
    zero += "MOBI";
    zero += mobipocketTestUInt32(232);
    zero.resize(16 + 232, '\0');
    palmtest::setUInt32BE(zero, 28, 1252);
    palmtest::setUInt32BE(zero, 92, 0x0409);
    palmtest::setUInt32BE(zero, 128, exth.empty() ? 0 : 0x40);
    zero[242] = static_cast<char>(extraFlags >> 8);
    zero[243] = static_cast<char>(extraFlags & 0xFF);
    if (!exth.empty()) {
        std::string records;
        for (const MobipocketTestExth &e : exth) {
            records += mobipocketTestUInt32(e.type);
            records += mobipocketTestUInt32(
                e.length != 0 ? e.length : static_cast<std::uint32_t>(e.data.size() + 8));
            records += e.data;
        }
        zero += "EXTH" + mobipocketTestUInt32(static_cast<std::uint32_t>(records.size() + 12)) +
                mobipocketTestUInt32(
                    exthCount != 0xFFFFFFFF ? exthCount : static_cast<std::uint32_t>(exth.size())) +
                records;
    }
    palmtest::setUInt32BE(zero, 84, static_cast<std::uint32_t>(zero.size()));
    palmtest::setUInt32BE(zero, 88, static_cast<std::uint32_t>(title.size()));
    zero += title + std::string(4, '\0');
    std::vector<std::string> records{zero};
    records.insert(records.end(), textRecords.begin(), textRecords.end());
    records.insert(records.end(), extraRecords.begin(), extraRecords.end());
    return palmtest::database("BOOKMOBI", records);
}

const std::string MobipocketTestGif = std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14);

class MobipocketPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        PalmTypeCache::install(KXSharedPtr<PalmTypeCache>());
        KXBookModelHooks::installed().readWithPlugin = nullptr;
    }
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    FormatsScope scope;
    MobipocketPlugin plugin;
};

} // namespace

TEST_F(MobipocketPluginTest, DescribesTheBookFromItsHeaderAndExth) {
    const std::string path = scope.writeFile(
        "a.mobi",
        mobipocketTestBook(
            "<html><body><p>Text</p></body></html>", "The T\xEEtle",
            {{100, " Doe , Jane "}, {105, "Fiction"}, {100, "Ann Other"}, {105, "Sea/Harbours"}},
            {}));
    EXPECT_TRUE(plugin.acceptsFile(KXFile(path)));
    EXPECT_FALSE(PalmDocPlugin().acceptsFile(KXFile(path)));
    BookRecord book(path);
    ASSERT_TRUE(plugin.readDescription(book));
    EXPECT_EQ("The T\xC3\xAEtle", book.title);
    EXPECT_EQ((std::vector<std::string>{"Jane Doe", "Ann Other"}), book.authors);
    // Each subject record is one tag, a "/" naming a place in the tag tree.
    EXPECT_EQ((std::vector<std::string>{"Fiction", "Sea/Harbours"}), book.tags);
    EXPECT_FALSE(book.encoding.empty());
    EXPECT_EQ("en", book.language);
    EXPECT_EQ("mobipocket", plugin.iconName());
}

TEST_F(MobipocketPluginTest, DamagedExthRecordsStayInsideRecordZero) {
    const struct {
        const char *name;
        std::vector<MobipocketTestExth> exth;
        std::uint32_t count;
        std::vector<std::string> authors;
    } cases[] = {
        {"count", {{100, "A"}}, 0x7FFFFFFF, {"A"}},
        {"long", {{100, "A"}, {100, "B", 0x7FFFFFF0}}, 0xFFFFFFFF, {"A"}},
        {"short", {{100, "A", 4}, {100, "B"}}, 0xFFFFFFFF, {}},
    };
    for (const auto &c : cases) {
        const std::string path =
            scope.writeFile(std::string(c.name) + ".mobi",
                            mobipocketTestBook("<p>x</p>", "T", c.exth, {}, c.count));
        BookRecord book(path);
        EXPECT_TRUE(plugin.readDescription(book)) << c.name;
        EXPECT_EQ(c.authors, book.authors) << c.name;
        EXPECT_EQ("T", book.title) << c.name;
    }
}

TEST_F(MobipocketPluginTest, ReadsTextPicturesLinksAndContents) {
    std::string text = "<html><head><guide><reference type=\"TOC\" title=\"Contents\" "
                       "filepos=0000000000 /><reference title=\"Start\" filepos=0000000000 />"
                       "</guide></head><body>";
    const std::size_t tocAt = text.size();
    text += "<p>Contents</p><p><a filepos=0000000000>First chapter</a></p>"
            "<p><a filepos=0000000000>Second chapter</a></p><mbp:pagebreak/>";
    const std::size_t oneAt = text.size();
    text += "<h1>One</h1><p>Words of <b>one</b>.</p><p><img recindex=\"00001\"></p>"
            "<p><img recindex=\"00009\"></p><mbp:pagebreak/>";
    const std::size_t twoAt = text.size();
    text += "<h1>Two</h1><p>Words of two.</p></body></html>";
    // The positions in the order of their placeholders.
    for (const std::size_t value : {tocAt, oneAt, oneAt, twoAt}) {
        const std::size_t at = text.find("filepos=0000000000") + 8;
        const std::string digits = std::to_string(value);
        text.replace(at + 10 - digits.size(), digits.size(), digits);
    }
    const std::string path = scope.writeFile(
        "b.mobi",
        mobipocketTestBook(text, "B", {},
                           {std::string("FLIS") + std::string(10, 'x'), MobipocketTestGif}));
    resetReadingState();
    KXSharedPtr<BookRecord> record(new BookRecord(path, "en", "windows-1252"));
    BookModel model(record);
    ASSERT_TRUE(plugin.readModel(model));
    std::string all;
    for (const std::string &p : paragraphTexts(*model.bookTextModel())) {
        all += p + "\n";
    }
    EXPECT_EQ(words("Contents First chapter Second chapter One Words of one. Two Words of two."),
              words(all));
    ASSERT_EQ(1u, model.imageMap().size());
    EXPECT_EQ("1", model.imageMap().begin()->first);
    const auto *gif = dynamic_cast<const KXFileImage *>(model.imageMap().begin()->second.get());
    ASSERT_NE(nullptr, gif);
    EXPECT_EQ((std::vector<std::string>{"Contents", "First chapter", "Second chapter"}),
              paragraphTexts(*model.contentsModel()));
    const BookModel::Label one = model.findLabel("&" + std::to_string(oneAt));
    const BookModel::Label two = model.findLabel("&" + std::to_string(twoAt));
    ASSERT_FALSE(one.model.isNull());
    ASSERT_FALSE(two.model.isNull());
    EXPECT_EQ("One", paragraphTexts(*model.bookTextModel())[one.paragraphNumber + 1]);
    EXPECT_LT(one.paragraphNumber, two.paragraphNumber);
}

TEST_F(MobipocketPluginTest, CoverComesFromTheExthIndex) {
    const std::vector<std::string> images{std::string("FLIS") + std::string(10, 'x'),
                                          MobipocketTestGif, MobipocketTestGif + "second"};
    const struct {
        const char *name;
        std::vector<MobipocketTestExth> exth;
        int size;
    } cases[] = {
        {"cover", {{201, mobipocketTestUInt32(1)}}, 20},
        {"thumb", {{201, std::string(5, '\0')}, {202, mobipocketTestUInt32(0)}}, 14},
        {"past", {{201, mobipocketTestUInt32(7)}}, -1},
        {"none", {{100, "A"}}, -1},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile(
            std::string(c.name) + ".mobi", mobipocketTestBook("<p>x</p>", "C", c.exth, images));
        KXSharedPtr<KXImage> cover = plugin.coverImage(BookRecord(path));
        if (c.size < 0) {
            EXPECT_TRUE(cover.isNull()) << c.name;
        } else {
            ASSERT_FALSE(cover.isNull()) << c.name;
        }
    }
}

// Most books name their cover only in the header: the book opens with it on
// a page of its own, and a text that opens with the same picture does not
// show it twice.
TEST_F(MobipocketPluginTest, TheNamedCoverOpensTheBookOnAPageOfItsOwn) {
    const std::vector<std::string> images{MobipocketTestGif, MobipocketTestGif + "second"};
    const struct {
        const char *name;
        std::vector<MobipocketTestExth> exth;
        std::string text;
        std::vector<std::string> paragraphs;
    } cases[] = {
        {"named", {{201, mobipocketTestUInt32(1)}}, "<p>Words</p>", {"[2]", "", "", "Words", ""}},
        {"thumb", {{202, mobipocketTestUInt32(0)}}, "<p>Words</p>", {"[1]", "", "", "Words", ""}},
        {"shown",
         {{201, mobipocketTestUInt32(0)}},
         "<p><img recindex=\"1\"></p><p>Words</p>",
         {"[1]", "", "", "", "", "Words", ""}},
        {"later",
         {{201, mobipocketTestUInt32(0)}},
         "<p>Words</p><img recindex=\"1\">",
         {"[1]", "", "", "Words", "", "[1]", ""}},
        {"none", {}, "<p>Words</p>", {"", "Words", ""}},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile(
            std::string(c.name) + ".mobi",
            mobipocketTestBook("<html><body>" + c.text + "</body></html>", "C", c.exth, images));
        resetReadingState();
        KXSharedPtr<BookRecord> record(new BookRecord(path, "en", "windows-1252"));
        BookModel model(record);
        ASSERT_TRUE(plugin.readModel(model)) << c.name;
        std::vector<std::string> paragraphs;
        const KXTextModel &text = *model.bookTextModel();
        for (int i = 0; i < text.paragraphCount(); ++i) {
            std::string seen = paragraphTexts(text)[static_cast<std::size_t>(i)];
            for (KXTextParagraphIterator it(*text.paragraph(i)); !it.atEnd(); it.next()) {
                if (it.code() == KXTextParagraphEntry::IMAGE_ENTRY) {
                    const std::string id = static_cast<const ImageEntry &>(*it.entry()).id();
                    // A picture the book has is shown, one it lacks not.
                    seen += model.imageMap().count(id) != 0 ? "[" + id + "]" : "[?" + id + "]";
                }
            }
            paragraphs.push_back(seen);
        }
        EXPECT_EQ(c.paragraphs, paragraphs) << c.name;
    }
}

TEST_F(MobipocketPluginTest, PalmDocHtmlReadsThroughTheHtmlReader) {
    PalmDocPlugin palmDoc;
    const std::string html =
        "  <HTML><head><dc:title>Palm Title</dc:title><dc:creator "
        "role=\"aut\">Ann Writer</dc:creator><dc:creator>Not An "
        "Author</dc:creator><dc:subject> Sea Stories </dc:subject><dc:subject></dc:subject>"
        "<dc:subject>Poetry</dc:subject></head><body><p>First &amp; last</p></body></html>";
    const std::string path = scope.writeFile("h.pdb", palmtest::palmDocBook(html, true));
    BookRecord book(path, "en", "windows-1252");
    ASSERT_TRUE(palmDoc.readDescription(book));
    EXPECT_EQ("Palm Title", book.title);
    EXPECT_EQ((std::vector<std::string>{"Ann Writer"}), book.authors);
    EXPECT_EQ((std::vector<std::string>{"Sea Stories", "Poetry"}), book.tags);
    const std::string all = pluginModelText(palmDoc, path, "windows-1252");
    EXPECT_EQ(words("First & last"), words(all));
}

// Mobipocket writers end every text record with trailing entries that the
// header's extra flags announce: bit 0 the repeated bytes of a character
// that runs on into the next record (their count in the low two bits of
// the last byte), each higher bit an entry whose size is coded backwards
// at its end. They are not text: a character cut by the record boundary
// reads whole and no entry byte shows.
TEST_F(MobipocketPluginTest, TrailingEntriesOfTextRecordsAreNotText) {
    std::string text = "<html><body><p>";
    while (text.size() < 4090) {
        text += "tide ";
    }
    text.resize(4095, 'x');
    text += "\xC3\xA9 quay and harbour</p></body></html>";
    const std::string expected =
        text.substr(15, text.size() - 15 - std::string("</p></body></html>").size());
    const struct {
        std::uint16_t flags;
        std::vector<std::string> trailing;
    } cases[] = {
        {0x1, {std::string("\xA9\x01"), std::string(1, '\0')}},
        {0x2, {"\x05\x06\x83", "\x81"}},
        {0x3, {"\xA9\x01\x05\x06\x83", std::string(1, '\0') + "\x81"}},
    };
    for (const auto &c : cases) {
        const std::string path =
            scope.writeFile("trailing.mobi",
                            mobipocketTestBook(text, "T", {}, {}, 0xFFFFFFFF, c.trailing, c.flags));
        BookRecord book(path);
        ASSERT_TRUE(plugin.readDescription(book)) << c.flags;
        EXPECT_EQ(words(expected), words(pluginModelText(plugin, path, "UTF-8"))) << c.flags;
    }
}
