/*
 * Feeds chosen bytes to FormatPlugin::detectEncodingAndLanguage and checks the encoding and
 * language it leaves in a BookRecord. Each test sets what the detector depends on (the fields
 * already filled in the record, the registry's options, the interface language function), then
 * calls describe(), which goes through a real file and stream. Results come back through the
 * record accessors that FormatsScope installs, and through the global byteOrderMarkFlag. Options
 * and the interface language function outlast a test body, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FormatPlugin.h"
#include "FormatPluginRegistry.h"
#include "FormatsTestSupport.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "LanguageDetector.h"

namespace {

class DetectEncodingAndLanguageTest : public ::testing::Test {
protected:
    // Runs before scope is destroyed, so the record accessors are still installed here. The
    // options are set before deleteInstance(), because a later instance() call would build a new
    // registry.
    void TearDown() override {
        FormatPluginRegistry::instance().defaultLanguageOption.setValue(
            FormatPluginRegistry::instance().defaultLanguageOption.defaultValue());
        FormatPluginRegistry::instance().autoDetectOption.setValue(true);
        FormatPluginRegistry::deleteInstance();
        // Takes out the function a test installed, so that its interface language does not decide
        // the fallback in the next test.
        LanguageDetector::setInterfaceLanguageFunction(nullptr);
    }

    // Each call overwrites the same d.txt and changes book.path. A failed ASSERT returns from this
    // helper only, so the calling test still goes on to its own checks.
    void describe(BookRecord &book, const std::string &bytes) {
        book.path = scope.writeFile("d.txt", bytes);
        KXSharedPtr<KXInputStream> stream = KXFile(book.path).openInputStream();
        ASSERT_FALSE(stream.isNull());
        FormatPlugin::detectEncodingAndLanguage(book, *stream);
    }

    // 40 lines of 125 bytes, 5000 bytes in all and pure ASCII: enough words to tell the language,
    // while the bytes themselves fit UTF-8 and the 8-bit encodings alike.
    static std::string english() {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += "The quick brown fox jumps over the lazy dog while the children "
                    "are playing in the garden and their mother is reading a book.\n";
        }
        return text;
    }

    FormatsScope scope;
};

TEST_F(DetectEncodingAndLanguageTest, KnownValuesAreLeftAlone) {
    BookRecord book("", "fr", "KOI8-R");
    // A value other than the 3 that a UTF-8 mark leaves, so the last check shows whether the mark
    // in the text was acted on.
    byteOrderMarkFlag = 2;
    describe(book, "\xEF\xBB\xBFplain");
    EXPECT_EQ(book.language, "fr");
    EXPECT_EQ(book.encoding, "KOI8-R");
    // The counter goes up with each call of the setBookEncoding hook, so 0 also rules out storing
    // the same name again.
    EXPECT_EQ(book.encodingStores, 0);
    EXPECT_EQ(byteOrderMarkFlag, 2);
}

TEST_F(DetectEncodingAndLanguageTest, WithoutDetectionTheDefaultsApply) {
    // The text is plainly English, but with detection off the language must equal the option's
    // value, whatever that is, and the encoding is stored exactly once.
    FormatPluginRegistry::instance().autoDetectOption.setValue(false);
    BookRecord book("");
    describe(book, english());
    EXPECT_EQ(book.encoding, "UTF-8");
    EXPECT_EQ(book.language, FormatPluginRegistry::instance().defaultLanguageOption.value());
    EXPECT_EQ(book.encodingStores, 1);
}

TEST_F(DetectEncodingAndLanguageTest, ByteOrderMarkSettlesTheEncodingNotTheLanguage) {
    // Fixes the fallback, so that the UTF-16 sample, too short to tell a language from, has a
    // known answer.
    FormatPluginRegistry::instance().defaultLanguageOption.setValue("en");
    BookRecord utf8("");
    describe(utf8, "\xEF\xBB\xBF" + english());
    EXPECT_EQ(utf8.encoding, "UTF-8");
    EXPECT_NE(utf8.language, "zh");
    EXPECT_EQ(byteOrderMarkFlag, 3);

    BookRecord utf16("");
    // The length is given because the bytes hold zeros: without it the string would end after
    // "\xFF\xFEa", 3 bytes instead of 6. The literal is split because 'a' is a hex digit and would
    // be taken into the \xFE escape.
    describe(utf16, std::string("\xFF\xFE"
                                "a\0b\0",
                                6));
    EXPECT_EQ(utf16.encoding, "UTF-16");
    EXPECT_EQ(utf16.language, "en");
}

// With text that tells nothing, the interface language alone picks both answers: code 8, for
// example, must give windows-1252 and "pt".
TEST_F(DetectEncodingAndLanguageTest, FallbackCodesAreIsoCodes) {
    struct Case {
        unsigned char interfaceLanguage;
        const char *encoding;
        const char *language;
    };
    const Case cases[] = {
        {1, "Big5", "zh"},        {2, "windows-1252", "nl"},  {8, "windows-1252", "pt"},
        {11, "ISO-8859-1", "es"}, {10, "windows-1251", "ru"},
    };
    for (const Case &c : cases) {
        // Static because a lambda with an empty capture list cannot read an automatic local. It is
        // one object for all rounds, so it is assigned anew in each.
        static unsigned char current;
        current = c.interfaceLanguage;
        LanguageDetector::setInterfaceLanguageFunction([] { return current; });
        // A new record each round: values left from the round before would count as known and be
        // kept.
        BookRecord book("");
        // Bytes no pattern matches.
        describe(book, std::string(64, '\x01'));
        // The cast prints the code as a number; an unsigned char would be printed as a character.
        EXPECT_EQ(book.encoding, c.encoding) << int(c.interfaceLanguage);
        EXPECT_EQ(book.language, c.language) << int(c.interfaceLanguage);
    }
}

TEST_F(DetectEncodingAndLanguageTest, UndetectedUtf8TextIsReadAsUtf8) {
    static unsigned char current = 3;
    LanguageDetector::setInterfaceLanguageFunction([] { return current; });
    std::string russian;
    // The piece is 31 bytes long, so the loop stops after 2259 of them, at 70029 bytes.
    while (russian.size() < 70000) {
        russian += "\xD0\x9E\xD0\xB1\xD0\xBB\xD0\xB5\xD0\xB3\xD1\x87\xD1\x91\xD0\xBD\xD0\xBD"
                   "\xD0\xBE\xD0\xB5 \xD0\xB8\xD0\xBC\xD1\x8F, ";
    }
    struct Case {
        const char *name;
        std::string bytes;
        const char *encoding;
    };
    // What separates the cases is whether the bytes are well-formed UTF-8 with a multi-byte
    // character among them. 0xE9 opens a three-byte sequence, but a space follows it; 0x80 cannot
    // start a character. Pure ASCII is well-formed but has no multi-byte character, so it gets the
    // interface language's fallback, windows-1252.
    const Case cases[] = {
        // A sample longer than the 64 KB read, so a character is cut at
        // its end.
        {"utf-8, cut sample", russian, "UTF-8"},
        {"utf-8, short", "caf\xC3\xA9 \xE2\x80\x94 na\xC3\xAFve\n", "UTF-8"},
        {"8-bit accents", "caf\xE9 na\xEFve \x01\x01\x01\x01\n", "windows-1252"},
        {"stray continuation byte", "abc\x80\x01\x01\x01\x01\n", "windows-1252"},
        {"ascii only", std::string(64, '\x01'), "windows-1252"},
    };
    for (const Case &c : cases) {
        BookRecord book("");
        describe(book, c.bytes);
        EXPECT_EQ(book.encoding, c.encoding) << c.name;
        EXPECT_EQ(book.language, "en") << c.name;
    }
}

// Text the Latin statistics recognise as English is UTF-8 when its
// accented letters are well-formed UTF-8, windows-1252 when they are
// single bytes.
TEST_F(DetectEncodingAndLanguageTest, RecognisedLatinTextKeepsItsUtf8) {
    struct Case {
        const char *name;
        std::string accent;
        const char *encoding;
    };
    // 0x93 and 0x94 are the curly quotes of windows-1252. The literals are split before "evening"
    // because its 'e' would be read as part of the hex escape.
    const Case cases[] = {
        {"utf-8 accents",
         "caf\xC3\xA9 \xE2\x80\x9C"
         "evening\xE2\x80\x9D",
         "UTF-8"},
        {"8-bit accents",
         "caf\xE9 \x93"
         "evening\x94",
         "windows-1252"},
        {"ascii only", "cafe evening", "windows-1252"},
    };
    for (const Case &c : cases) {
        BookRecord book("");
        // The accents stand between 10000 bytes of plain English, so the language comes out the
        // same in all cases and only the encoding may differ.
        describe(book, english() + c.accent + "\n" + english());
        EXPECT_EQ(book.encoding, c.encoding) << c.name;
        EXPECT_EQ(book.language, "en") << c.name;
    }
}

// A text without a mark whose bytes are well-formed UTF-8 with multi-byte
// characters in them is UTF-8, whichever 8-bit pattern its letters match
// (Czech, Esperanto and Lithuanian match their 8-bit statistics in UTF-8
// too): the held-out samples of every language the patterns hold, written
// as UTF-8 by tests/data/language/utf8/generate.py, in each order the
// interface languages choose. The same samples in their 8-bit encodings keep
// the encoding their pattern names.
TEST_F(DetectEncodingAndLanguageTest, Utf8TextIsUtf8WhateverPatternMatches) {
    const std::string folder = std::string(QUILLO_TEST_DATA) + "/language/utf8/";
    std::vector<std::string> names;
    // A folder that cannot be opened leaves names empty; the counts per language below then fail,
    // so the loops cannot pass by having nothing to read.
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    // readdir gives no fixed order; sorting keeps the order of the traces the same from run to
    // run.
    std::sort(names.begin(), names.end());
    std::map<std::string, int> perLanguage;
    for (const std::string &name : names) {
        // The language is all that stands before the first dot, so "zh-hant" is counted apart from
        // "zh".
        ++perLanguage[name.substr(0, name.find('.'))];
    }
    // Every language of the patterns, Chinese in both its scripts.
    const std::vector<std::string> languages = {"cs", "de", "el", "en", "eo",     "lt",
                                                "ru", "uk", "vi", "zh", "zh-hant"};
    for (const std::string &language : languages) {
        EXPECT_GE(perLanguage[language], 11) << language;
    }

    static unsigned char current = 3;
    LanguageDetector::setInterfaceLanguageFunction([] { return current; });
    // The function is installed once and reads current at each call, so assigning current is
    // enough to switch the interface language.
    for (const unsigned char interfaceLanguage : {3, 0, 10}) {
        current = interfaceLanguage;
        for (const std::string &name : names) {
            SCOPED_TRACE(name + " interface " + std::to_string(interfaceLanguage));
            std::ifstream in(folder + name, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            ASSERT_FALSE(bytes.empty());
            BookRecord book("");
            describe(book, bytes);
            EXPECT_EQ(book.encoding, "UTF-8");
            // A language in Latin letters is still told by its words.
            const std::string language = name.substr(0, name.find('.'));
            // For the other languages only the encoding is checked, and English is left out under
            // interface language 0.
            if (language == "cs" || language == "de" || language == "eo" || language == "lt" ||
                (language == "en" && interfaceLanguage != 0)) {
                EXPECT_EQ(book.language, language);
            }
        }
    }

    struct Legacy {
        const char *sample;
        const char *encoding;
    };
    // Each sample's name carries the encoding it was written in. The answer is the same name
    // except for the German one, where ISO-8859-1 is reported as windows-1252.
    const Legacy legacy[] = {
        {"cs_WINDOWS-1250.1.txt", "WINDOWS-1250"},
        {"cs_ISO-8859-2.1.txt", "ISO-8859-2"},
        {"eo_ISO-8859-3.1.txt", "ISO-8859-3"},
        {"lt_ISO-8859-13.1.txt", "ISO-8859-13"},
        {"ru_KOI8-R.1.txt", "KOI8-R"},
        {"el_ISO-8859-7.1.txt", "ISO-8859-7"},
        {"de_ISO-8859-1.1.txt", "windows-1252"},
    };
    // The loop above left 10 here.
    current = 3;
    for (const Legacy &c : legacy) {
        SCOPED_TRACE(c.sample);
        std::ifstream in(std::string(QUILLO_TEST_DATA) + "/language/" + c.sample, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        BookRecord book("");
        describe(book, bytes);
        EXPECT_EQ(book.encoding, c.encoding);
    }
}

} // namespace
