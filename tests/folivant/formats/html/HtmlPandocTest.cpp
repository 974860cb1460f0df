#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "FormatPluginRegistry.h"
#include "HtmlPlugin.h"
#include "KXBookModelHooks.h"

namespace {

// Pandoc's plain text marks list items with "-" (and, nested, more indent)
// where the book shows a bullet, so a line's leading "-" is no word of the
// page; numbered items keep their "1." in both. Every other word must match.
std::string htmlPandocWithoutMarks(const std::string &text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, 2, "- ") == 0) {
            line.erase(0, first + 2);
        }
        out += line + "\n";
        start = end + 1;
    }
    return out;
}

// The book shows a bullet before each unnumbered list item.
std::string htmlPandocWithoutBullets(const std::string &text) {
    static const std::string bullet = "\xE2\x80\xA2";
    std::string out = text;
    for (std::size_t at = out.find(bullet); at != std::string::npos; at = out.find(bullet, at)) {
        out.replace(at, bullet.size(), " ");
    }
    return out;
}

} // namespace

// The pages and their expected text are made by
// tests/data/formats/html/pandoc/generate.sh; the charset is found by the
// plug-in as it reads the book's description.
TEST(HtmlPandocTest, ReadsPagesWordForWordLikePandoc) {
    FormatsScope scope;
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    HtmlPlugin plugin;
    const std::string folder = std::string(QUILLO_TEST_DATA) + "/formats/html/pandoc/";
    const struct {
        const char *page;
        const char *encoding;
        const char *title;
    } cases[] = {
        {"garden", "UTF-8", "The Walled Garden"},
        {"letter", "windows-1251", "\xD0\x9F\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE"},
        {"styled", "iso-8859-1", "Les saisons"},
    };
    for (const auto &c : cases) {
        const std::string page = folder + c.page + ".html";
        BookRecord book(page, "en", "");
        ASSERT_TRUE(plugin.readDescription(book)) << c.page;
        EXPECT_EQ(c.encoding, book.encoding) << c.page;
        EXPECT_EQ(c.title, book.title) << c.page;
        const std::vector<std::string> expected =
            words(htmlPandocWithoutMarks(fileBytes(folder + c.page + ".txt")));
        ASSERT_GT(expected.size(), 20u) << c.page;
        EXPECT_EQ(expected,
                  words(htmlPandocWithoutBullets(pluginModelText(plugin, page, book.encoding))))
            << c.page;
    }
    FormatPluginRegistry::deleteInstance();
}
