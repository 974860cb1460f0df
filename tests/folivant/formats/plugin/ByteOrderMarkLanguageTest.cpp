#include <gtest/gtest.h>

#include <string>

#include "../FormatsTestSupport.h"
#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "LanguageDetector.h"

namespace {

// An English text of some length, in UTF-8 or, a byte at a time widened,
// in UTF-16 of either byte order.
std::string markTestEnglish(int width, bool bigEndian) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "The quick brown fox jumps over the lazy dog while the children "
                "are playing in the garden and their mother is reading a book.\n";
    }
    if (width == 1) {
        return text;
    }
    std::string wide;
    for (char c : text) {
        if (bigEndian) {
            wide += '\0';
        }
        wide += c;
        if (!bigEndian) {
            wide += '\0';
        }
    }
    return wide;
}

class ByteOrderMarkLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { FormatPluginRegistry::instance().defaultLanguageOption.setValue("de"); }

    void TearDown() override {
        FormatPluginRegistry::instance().defaultLanguageOption.setValue(
            FormatPluginRegistry::instance().defaultLanguageOption.defaultValue());
        FormatPluginRegistry::deleteInstance();
    }

    void describe(BookRecord &book, const std::string &bytes) {
        book.path = scope.writeFile("m.txt", bytes);
        KXSharedPtr<KXInputStream> stream = KXFile(book.path).openInputStream();
        ASSERT_FALSE(stream.isNull());
        FormatPlugin::detectEncodingAndLanguage(book, *stream);
    }

    FormatsScope scope;
};

// A byte-order mark settles how a text is encoded and says nothing of its
// language: a UTF-8 book is taken for the language its text after the mark
// shows, a UTF-16 one keeps the default language, and neither becomes
// Chinese for its mark alone (hyphenation and the dictionary follow the
// language).
TEST_F(ByteOrderMarkLanguageTest, AMarkChoosesTheEncodingAndNeverTheLanguage) {
    const struct {
        const char *name;
        std::string bytes;
        const char *encoding;
        const char *language;
        int flag;
    } cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF" + markTestEnglish(1, false), "UTF-8", "en", 3},
        {"utf-16 big-endian mark", std::string("\xFE\xFF", 2) + markTestEnglish(2, true),
         "UTF-16BE", "de", 1},
        {"utf-16 little-endian mark", std::string("\xFF\xFE", 2) + markTestEnglish(2, false),
         "UTF-16", "de", 2},
    };
    for (const auto &c : cases) {
        BookRecord book("");
        describe(book, c.bytes);
        EXPECT_EQ(book.encoding, c.encoding) << c.name;
        EXPECT_EQ(book.language, c.language) << c.name;
        EXPECT_EQ(byteOrderMarkFlag, c.flag) << c.name;
    }
}

// The step's diagnostic line goes to the engine's logger, silent unless its
// class is enabled: kxtool writes a book's text to standard output, and a
// line there would stand among the book's words.
TEST_F(ByteOrderMarkLanguageTest, DetectionWritesNothingToStandardOutput) {
    const std::string samples[] = {
        markTestEnglish(1, false),
        "\xEF\xBB\xBF" + markTestEnglish(1, false),
        std::string(64, '\x01'),
    };
    for (const std::string &bytes : samples) {
        BookRecord book("");
        testing::internal::CaptureStdout();
        describe(book, bytes);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(book.encoding.empty());
    }
}

} // namespace
