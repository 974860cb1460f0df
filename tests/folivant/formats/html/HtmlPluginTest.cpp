#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "FormatPluginRegistry.h"
#include "HtmlEntityTable.h"
#include "HtmlPlugin.h"
#include "HtmlReaderStream.h"
#include "KXBookModelHooks.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "KXMemoryInputStream.h"
#include "KXTextModel.h"
#include "ReadingPassState.h"

namespace {

class HtmlPluginTest : public ::testing::Test {
protected:
    void SetUp() override { KXBookModelHooks::installed().readWithPlugin = nullptr; }
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    FormatsScope scope;
    HtmlPlugin plugin;
};

} // namespace

TEST_F(HtmlPluginTest, AcceptsPagesByTheirExtension) {
    const struct {
        const char *name;
        bool accepted;
    } cases[] = {{"a.html", true},  {"b.HTM", true},  {"c.xhtml", true},    {"d.shtml", true},
                 {"e.htmx", false}, {"f.txt", false}, {"g.html.txt", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(c.accepted, plugin.acceptsFile(KXFile(scope.writeFile(c.name, "<p>x"))))
            << c.name;
    }
    EXPECT_EQ("html", plugin.iconName());
    const std::string path = scope.writeFile("h.html", "<p>x");
    EXPECT_NE(nullptr, dynamic_cast<HtmlPlugin *>(
                           FormatPluginRegistry::instance().plugin(KXFile(path), false).get()));
}

TEST_F(HtmlPluginTest, ReadsTitleAndCharsetFromTheHead) {
    struct Case {
        std::string page;
        const char *presetEncoding;
        const char *encoding;
        const char *title;
    };
    const Case cases[] = {
        // The declared charset converts the title; BODY ends the reading.
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1251; x\"><title> \xCF\xF0\xE8\xE2\xE5\xF2 &amp; "
         "co</title><title>Second</title></head><body><meta content=\"charset=koi8-r\">",
         "ISO-8859-1", "windows-1251", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 & co"},
        {"<title>Caf\xE9</title><p>Un caf\xE9 noir.</p>", "ISO-8859-1", "ISO-8859-1",
         "Caf\xC3\xA9"},
        {"<p>No head at all</p>", "UTF-8", "UTF-8", ""},
    };
    for (const Case &c : cases) {
        BookRecord book(scope.writeFile("page.html", c.page), "en", c.presetEncoding);
        book.title = "old";
        ASSERT_TRUE(plugin.readDescription(book)) << c.page;
        EXPECT_EQ(c.encoding, book.encoding) << c.page;
        EXPECT_EQ(c.title, book.title) << c.page;
    }

    // A shelf asking for the book reads its head as an opening does; the
    // stored state of a page-image document being loaded reads nothing.
    BookRecord listed(scope.writeFile("listed.html", "<title>New</title>"), "en", "UTF-8");
    listed.title = "Old";
    ShelfInfoMode = 1;
    EXPECT_TRUE(plugin.readDescription(listed));
    ShelfInfoMode = 0;
    EXPECT_EQ("New", listed.title);
    BookRecord state(scope.writeFile("state.html", "<title>New</title>"), "en", "UTF-8");
    state.title = "Kept";
    ShelfInfoMode = 100;
    DocStateLoadingFlag = 100;
    EXPECT_TRUE(plugin.readDescription(state));
    DocStateLoadingFlag = 0;
    ShelfInfoMode = 0;
    EXPECT_EQ("Kept", state.title);
    BookRecord missing("/nonexistent/a.html");
    EXPECT_FALSE(plugin.readDescription(missing));
}

TEST_F(HtmlPluginTest, DetectionSeesTextWithoutMarkupOrScripts) {
    std::string page = "<p>first</p><p><b>second</b></p><script>var hidden = 1;</script>third";
    KXSharedPtr<KXInputStream> base(new KXMemoryInputStream(page));
    HtmlReaderStream stream(base, 50000);
    ASSERT_TRUE(stream.open());
    EXPECT_EQ("first\nsecond\nthird", readInChunks(stream, 5));

    KXSharedPtr<KXInputStream> big(new KXMemoryInputStream("<p>" + std::string(70000, 'x')));
    HtmlReaderStream limited(big, 50000);
    ASSERT_TRUE(limited.open());
    EXPECT_EQ(50000u, limited.openedSize());
    limited.seek(-10, false);
    EXPECT_EQ(0u, limited.offset());
    limited.seek(60000, true);
    EXPECT_EQ(50000u, limited.offset());
    HtmlReaderStream none(KXSharedPtr<KXInputStream>(new KXMemoryInputStream("", false)), 10);
    EXPECT_FALSE(none.open());
}

TEST_F(HtmlPluginTest, ReadsTheFixturesWordForWord) {
    const std::string folder = std::string(QUILLO_TEST_DATA) + "/formats/html/";
    const struct {
        const char *page;
        const char *text;
        const char *encoding;
    } cases[] = {
        {"story.html", "story.txt", "UTF-8"},
        {"latin.html", "latin.txt", "windows-1252"},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> expected = words(fileBytes(folder + c.text));
        ASSERT_GT(expected.size(), 50u) << c.page;
        EXPECT_EQ(expected, words(pluginModelText(plugin, folder + c.page, c.encoding))) << c.page;
    }
}

TEST(HtmlEntityTableTest, ReadsNameThenNumberEntries) {
    FormatsScope scope;
    EXPECT_EQ(38, HtmlEntityTable::entityNumber("amp"));
    EXPECT_EQ(8212, HtmlEntityTable::entityNumber("mdash"));
    EXPECT_EQ(0, HtmlEntityTable::entityNumber("MDASH"));
    const std::string path = scope.writeFile(
        "t.ent",
        "<e><entity name=\"a\" number=\"010\"/><entity number=\"5\" name=\"b\"/>"
        "<entity name=\"c\"/><entity name=\"a\" number=\"11\"/><x name=\"d\" number=\"1\"/></e>");
    HtmlEntityTable::loadFrom(path);
    EXPECT_EQ(11, HtmlEntityTable::entityNumber("a"));
    EXPECT_EQ(0, HtmlEntityTable::entityNumber("b"));
    EXPECT_EQ(0, HtmlEntityTable::entityNumber("c"));
    EXPECT_EQ(0, HtmlEntityTable::entityNumber("d"));
    HtmlEntityTable::loadFrom(
        scope.writeFile("u.ent", "<e><entity name=\"a\" number=\"010\"/></e>"));
    EXPECT_EQ(10, HtmlEntityTable::entityNumber("a"));
    // Back to the installed table: an empty table reads it on next need.
    HtmlEntityTable::loadFrom("/nonexistent.ent");
    EXPECT_EQ(38, HtmlEntityTable::entityNumber("amp"));
}
