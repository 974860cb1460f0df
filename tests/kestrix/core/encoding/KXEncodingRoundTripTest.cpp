/*
 * Checks the converters offered by a KXEncodingCollection with three providers, using the system's
 * iconv as the reference. For each encoding a sample is built from characters that iconv can write
 * and read back, encoded with iconv, and decoded by the collection's converter both whole and cut
 * into pieces, so a result that depends on where the cuts fall shows up. The other tests put a
 * rejected byte between two samples and compare byte tables with iconv one byte at a time. A lower
 * bound on the encodings covered keeps each test from passing because its loop skipped nearly
 * everything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DummyEncodingConverterProvider.h"
#include "EncodingTestSupport.h"
#include "IConvEncodingConverterProvider.h"
#include "KXEncodingCollection.h"
#include "KXUnicodeUtil.h"
#include "MyEncodingConverterProvider.h"

using namespace encodingtest;

namespace {

// Text in the scripts of the offered encodings. Each encoding gets the
// characters of it that iconv can write.
const char *const Pool[] = {
    "The quick brown fox jumps over the lazy dog. 0123456789 (a+b)*c=[d]; \"q\" 'r' ~ @#$%\n",
    "Fran\xC3\xA7"
    "ais: \xC3\xA0 l'\xC3\xA9t\xC3\xA9, na\xC3\xAFve c\xC5\x93ur \xE2\x82\xAC 5 \xC2\xAB\xC2\xBB "
    "\xE2\x80\x94 \xE2\x80\x9Cok\xE2\x80\x9D\n",
    "Deutsch: \xC3\x9F \xC3\xA4\xC3\xB6\xC3\xBC \xC3\x84\xC3\x96\xC3\x9C; Espa\xC3\xB1ol "
    "\xC2\xBF\xC2\xA1\n",
    "Polski: \xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC3\xB3\xC5\x9B\xC5\xBA\xC5\xBC; \xC4\x8C"
    "e\xC5\xA1tina \xC5\x99\xC5\xBE\xC5\xAF; Magyar \xC5\x91\xC5\xB1\n",
    "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 "
    "\xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82: \xD1\x91\xD0\x81 \xD0\xAD\xD1\x82\xD0\xBE "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBA\xD0\xB0. "
    "\xD2\x91\xD1\x94\xD1\x96\xD1\x97 \xD0\x86\xD0\x87\n",
    "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\xE2\x94\x82\xE2\x96\x91\xE2\x96\x88\n",
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC: \xCE\xB1\xCE\xB2\xCE\xB3 "
    "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1\n",
    "T\xC3\xBCrk\xC3\xA7"
    "e: \xC4\x9F\xC4\xB1\xC5\x9F\xC4\xB0\xC5\x9E\xC4\x9E\n",
    "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n",
    "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 \xD8\x9F \xD8\x8C\n",
    "Lietuvi\xC5\xB3 \xC4\x97\xC4\xAF\xC5\xAB; Latvie\xC5\xA1u \xC4\x81\xC4\x93\xC4\xAB\xC5\x86\n",
    "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t: \xC4\x91\xE1\xBA\xA5t n\xC6\xB0\xE1\xBB\x9B"
    "c \xC6\xA1 \xC4\x83\n",
    "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 "
    "\xE0\xB9\x91\xE0\xB9\x92\n",
    "\xE4\xB8\xAD\xE6\x96\x87\xE7\xAE\x80\xE4\xBD\x93\xE6\xB5\x8B\xE8\xAF\x95\xEF\xBC\x8C\xE6\xB1"
    "\x89\xE5\xAD\x97\xE3\x80\x82\n",
    "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87\xE6\xB8\xAC\xE8\xA9\xA6\xE3\x80\x82\n",
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83"
    "\x88\xE3\x80\x81\xE3\x81\x8B\xE3\x81\xAA\xEF\xBD\xB1\xEF\xBD\xB2\n",
    "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xED\x85\x8D\xEC\x8A\xA4\xED\x8A\xB8\n",
    "\xF0\xA0\x80\x80\xF0\x9F\x98\x80 \xE3\x90\x80\n",
};

// Splits UTF-8 text into its characters.
std::vector<std::string> characters(const std::string &text) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, because with a signed char every byte from 0x80 up would be negative and count
        // as ASCII.
        const unsigned char c = text[i];
        // The first byte alone gives the length: C3 gives 2, E4 gives 3, F0 gives 4. This needs
        // well-formed text and a position at the start of a character, since a trailing byte such
        // as A7 would also be taken as the start of a pair.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

// The pool's characters that iconv writes in the encoding and reads back
// unchanged, repeated to a few kilobytes.
std::string sampleText(const std::string &encoding) {
    std::string text;
    for (const char *line : Pool) {
        for (const std::string &ch : characters(line)) {
            std::string encoded;
            std::string decoded;
            // Reading back must give the same character, so one that iconv replaces or maps to a
            // lookalike is dropped. Otherwise the round trip could fail through the encoding
            // rather than the converter.
            if (iconvConvert("UTF-8", encoding, ch, encoded) &&
                iconvConvert(encoding, "UTF-8", encoded, decoded) && decoded == ch) {
                text += ch;
            }
        }
    }
    std::string result;
    // Whole copies are appended, so the result may run past 4096 bytes but never ends inside a
    // character. The loop needs at least one character of the pool to have been kept.
    while (result.size() < 4096) {
        result += text;
    }
    return result;
}

// A byte that iconv rejects in this encoding between two spaces, or -1.
int invalidByte(const std::string &encoding) {
    // The first rejected candidate wins. In windows-1251, FF and 80 are letters and 98 has no
    // character, so the result is 0x98.
    for (int byte : {0xFF, 0x80, 0x98, 0xA0, 0x81, 0xFE, 0xA1, 0x90, 0xDB}) {
        std::string decoded;
        // The second call requires a lone space to be readable. In UTF-16 it is half a unit and
        // fails whatever the candidate is, so such an encoding gives -1 instead of a misleading
        // byte.
        if (!iconvConvert(encoding, "UTF-8", std::string(" ") + char(byte) + " ", decoded) &&
            iconvConvert(encoding, "UTF-8", " ", decoded)) {
            return byte;
        }
    }
    return -1;
}

class KXEncodingRoundTripTest : public testing::Test {
protected:
    void SetUp() override {
        myCollection.registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new DummyEncodingConverterProvider()));
        myCollection.registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new MyEncodingConverterProvider()));
        myCollection.registerProvider(
            KXSharedPtr<KXEncodingConverterProvider>(new IConvEncodingConverterProvider()));
    }

    std::vector<KXSharedPtr<KXEncodingConverterInfo>> offered() {
        std::vector<KXSharedPtr<KXEncodingConverterInfo>> infos;
        // The encodings the system's iconv lacks (HZ, the Mac tables taken
        // from python3's codecs) have no reference here; their own tests
        // check them. Nor has ISO-2022-CN: glibc's decoder refuses what its
        // own encoder writes when a line goes from GB2312 to CNS 11643.
        for (const auto &set : myCollection.sets()) {
            for (const auto &info : set->infos()) {
                const iconv_t descriptor = iconv_open("UTF-8", info->name().c_str());
                if (descriptor != reinterpret_cast<iconv_t>(-1) && info->name() != "iso-2022-cn") {
                    infos.push_back(info);
                }
                // iso-2022-cn may open and still be left out of the list, so closing depends only
                // on the descriptor. It was opened just to learn whether iconv knows the name.
                if (descriptor != reinterpret_cast<iconv_t>(-1)) {
                    iconv_close(descriptor);
                }
            }
        }
        return infos;
    }

    // Declared before the collection, so the staged framework is set up first and removed last,
    // and is in place when SetUp creates the providers.
    StagedFramework myStaged;
    KXEncodingCollection myCollection;
};

} // namespace

TEST_F(KXEncodingRoundTripTest, EveryOfferedEncodingComesBackInAnyChunkSplit) {
    const auto infos = offered();
    ASSERT_GE(infos.size(), 40u);
    for (const auto &info : infos) {
        const std::string name = info->name();
        const std::string original = sampleText(name);
        std::string encoded;
        ASSERT_TRUE(iconvConvert("UTF-8", name, original, encoded)) << name;
        KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
        ASSERT_FALSE(converter.isNull()) << name;

        EXPECT_EQ(convertInPieces(*converter, encoded, {}), original) << name << " whole";
        // Pieces of one byte cut every multi-byte character and escape sequence at each possible
        // place. The same converter object serves all the runs of an encoding, so it must be ready
        // for new text after each.
        EXPECT_EQ(convertInPieces(*converter, encoded, std::vector<std::size_t>(encoded.size(), 1)),
                  original)
            << name << " byte by byte";
        // Odd seeds pass 7 and even seeds 300, so each value gets three different splits.
        for (unsigned seed = 1; seed <= 6; ++seed) {
            const auto pieces = randomPieces(encoded.size(), seed, seed % 2 ? 7 : 300);
            EXPECT_EQ(convertInPieces(*converter, encoded, pieces), original)
                << name << " seed " << seed;
        }
    }
}

TEST_F(KXEncodingRoundTripTest, AnInvalidByteBecomesOneReplacementInAnyChunkSplit) {
    int tested = 0;
    for (const auto &info : offered()) {
        const std::string name = info->name();
        const int byte = invalidByte(name);
        if (byte < 0 || name == "us-ascii" || name == "utf-8") {
            continue; // every byte means something, or text passes through
        }
        ++tested;
        const std::string before = sampleText(name);
        std::string encodedBefore;
        ASSERT_TRUE(iconvConvert("UTF-8", name, before + " ", encodedBefore)) << name;
        // The space that ends encodedBefore stands before the bad byte as it did in invalidByte.
        // The second copy shows that decoding resumes right after that byte, with neither a
        // character lost nor a second replacement.
        const std::string encoded = encodedBefore + char(byte) + encodedBefore;
        const std::string expected = before + " " + Replacement + before + " ";
        KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
        ASSERT_FALSE(converter.isNull()) << name;
        EXPECT_EQ(convertInPieces(*converter, encoded, {}), expected) << name;
        for (unsigned seed = 1; seed <= 4; ++seed) {
            EXPECT_EQ(convertInPieces(*converter, encoded, randomPieces(encoded.size(), seed, 9)),
                      expected)
                << name << " seed " << seed;
        }
    }
    EXPECT_GE(tested, 20);
}

TEST_F(KXEncodingRoundTripTest, OneByteTablesAgreeWithIconvOnEveryByte) {
    int tables = 0;
    for (const auto &info : offered()) {
        const std::string name = info->name();
        KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
        int table[KXEncodingConverter::TableSize];
        // Multi-byte converters refuse to fill a table and are skipped here.
        if (name == "us-ascii" || converter.isNull() || !converter->fillTable(table)) {
            continue; // US-ASCII passes every byte through
        }
        ++tables;
        // Byte 0 is left out because a one-byte table converter writes nothing for it, while iconv
        // gives a NUL character.
        for (int byte = 1; byte < KXEncodingConverter::TableSize; ++byte) {
            std::string expected;
            if (!iconvConvert(name, "UTF-8", std::string(1, char(byte)), expected)) {
                expected = Replacement;
            }
            std::string converted;
            converter->convertString(converted, std::string(1, char(byte)));
            // Needed even for single bytes: windows-1258 holds E2 back in case a combining mark
            // follows, and only the flush writes it. It also keeps the letter from joining the
            // next byte tried.
            converter->flush(converted);
            EXPECT_EQ(converted, expected) << name << " byte " << byte;
            // The table holds code points, not UTF-8, so the expected text is decoded first: C0 in
            // windows-1251 is D0 90 in UTF-8 and must stand in the table as 0x410. A byte that
            // iconv rejects must stand there as 0xFFFD.
            KXUcs4Char value = 0;
            utf8FirstChar(value, expected);
            EXPECT_EQ(table[byte], static_cast<int>(value)) << name << " byte " << byte;
        }
    }
    EXPECT_GE(tables, 30);
}
