/*
 * Checks the coding that option texts pass through on their way to and from the XML files. Tables
 * of text pairs run through encodeConfigString and decodeConfigString, and a last test sends all
 * 256 byte values there and back. Backslash escapes are the decoder's work; XML entities are not,
 * so the tests resolve or bypass those themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfigStringCoding.h"

namespace {

struct CodingCase {
    std::string text;
    std::string encoded;
};

TEST(ConfigStringCodingTest, Encode) {
    const CodingCase cases[] = {
        {"plain", "plain"},
        {"a&b", "a&amp;b"},
        {"<>\"'", "&lt;&gt;&quot;&apos;"},
        {"\\", "\\\\"},
        {"\xC3\xA9", "\xC3\xA9"},        // well-formed UTF-8 stays
        {"\xC3\xA9<", "\\195\\169&lt;"}, // once escaping, every high byte
        {"a\nb", "a\\010b"},             // line ends would read back as spaces
        {"\t", "\\009"},
        {"\xC3", "\\195"},                   // cut short
        {"\xC0\xAF", "\\192\\175"},          // overlong
        {"\xEF\xBF\xBF", "\\239\\191\\191"}, // U+FFFF, which XML refuses
        {"\xED\xA0\x80", "\\237\\160\\128"}, // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\x7F", "\x7F"},
        {"", ""},
    };
    for (const CodingCase &c : cases) {
        EXPECT_EQ(encodeConfigString(c.text), c.encoded) << c.text;
        // An expected text that holds an entity is not given to the decoder. The plain text goes
        // in instead and, having no backslash, must come out unchanged.
        EXPECT_EQ(decodeConfigString(c.encoded.find('&') == std::string::npos ? c.encoded : c.text),
                  c.text)
            << c.text;
    }
}

TEST(ConfigStringCodingTest, DecodeMalformedEscapes) {
    // Here text is the decoder's input and encoded the result it must give. Escape values wrap at
    // 256: 300 gives byte 44, a comma. The slash counts as digit -1, so its escape is -100, byte
    // 156.
    const CodingCase cases[] = {
        {"end\\", "end"}, // a lone backslash at the end is dropped
        {"x\\65", "x"},   // fewer than three bytes follow: cut there
        {"\\065", "A"},
        {"\\\\065", "\\065"},
        {"\\300", std::string(1, static_cast<char>(300 % 256))},
        {"a\\/00b", std::string("a") + static_cast<char>(((-100) % 256 + 256) % 256) + "b"},
        {"no escapes", "no escapes"},
    };
    for (const CodingCase &c : cases) {
        EXPECT_EQ(decodeConfigString(c.text), c.encoded) << c.text;
    }
}

TEST(ConfigStringCodingTest, EveryByteRoundTrips) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string encoded = encodeConfigString(all);
    for (const char c : encoded) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // All high bytes in a row are not valid UTF-8, so full escaping applies, and it covers
        // 0x7F too, which passes unchanged on its own.
        EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << static_cast<int>(byte);
    }
    std::string unescaped = encoded;
    // The ampersand entity comes last: undone first, an encoded "&amp;lt;" would become "&lt;" and
    // then wrongly "<".
    const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto &entity : entities) {
        for (std::size_t at; (at = unescaped.find(entity.first)) != std::string::npos;) {
            unescaped.replace(at, entity.first.size(), entity.second);
        }
    }
    EXPECT_EQ(decodeConfigString(unescaped), all);
    EXPECT_EQ(escapeXmlAttribute("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&apos;");
}

} // namespace
