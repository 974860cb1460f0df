#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "HzEncodingConverter.h"
#include "HzEncodingConverterProvider.h"

namespace {

struct HzEncodingConverterTestCase {
    const char *hz;
    const char *utf8;
};

// HZ bytes (as python3's "hz" codec writes them where it can) and their text.
const HzEncodingConverterTestCase HzEncodingConverterTestCases[] = {
    {"~{VPND~} a~~b ~{::WV~}\n", "\xE4\xB8\xAD\xE6\x96\x87 a~b \xE6\xB1\x89\xE5\xAD\x97\n"},
    // "~" before a line end joins the lines.
    {"~{VP~}~\nx~~y", "\xE4\xB8\xADx~y"},
    // A line end ends a GB2312 part whose "~}" was lost.
    {"~{VP\nVP", "\xE4\xB8\xAD\nVP"},
    // A tilde before anything else stands for itself.
    {"a~b", "a~b"},
    // An odd byte in a GB2312 part is one replacement; the rest goes on.
    {"~{V\x01ND~}z", "\xEF\xBF\xBD\xEF\xBF\xBD"
                     "\xE6\x96\x87"
                     "z"},
    // A text that ends inside a character.
    {"~{VPN", "\xE4\xB8\xAD\xEF\xBF\xBD"},
    {"x~", "x~"},
};

} // namespace

TEST(HzEncodingConverterTest, ShiftsAndPairsReadAsGb2312InAnyChunking) {
    for (const HzEncodingConverterTestCase &c : HzEncodingConverterTestCases) {
        const std::string hz = c.hz;
        HzEncodingConverter whole;
        EXPECT_EQ(encodingtest::convertInPieces(whole, hz, {}), c.utf8) << hz;
        // Every cut of the text in two gives the same.
        for (std::size_t cut = 1; cut < hz.size(); ++cut) {
            HzEncodingConverter pieces;
            EXPECT_EQ(encodingtest::convertInPieces(pieces, hz, {cut}), c.utf8)
                << hz << " cut at " << cut;
        }
    }
}

TEST(HzEncodingConverterTest, ResetForgetsTheShiftAndTheProviderAnswersOnlyHz) {
    HzEncodingConverter converter;
    std::string out;
    const std::string begin = "~{VP";
    converter.convert(out, begin.data(), begin.data() + begin.size());
    converter.reset();
    const std::string plain = "VP";
    converter.convert(out, plain.data(), plain.data() + plain.size());
    EXPECT_EQ(out, "\xE4\xB8\xADVP");
    int table[256];
    EXPECT_FALSE(converter.fillTable(table));

    HzEncodingConverterProvider provider;
    EXPECT_TRUE(provider.providesConverter("HZ"));
    EXPECT_TRUE(provider.providesConverter("hz-gb-2312"));
    EXPECT_FALSE(provider.providesConverter("gb2312"));
    EXPECT_TRUE(provider.createConverter("gb2312").isNull());
    EXPECT_FALSE(provider.createConverter("Hz").isNull());
}
