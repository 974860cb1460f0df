/*
 * Tests the decoder for HUFF/CDIC compressed text on dictionaries put together byte by byte. The
 * helpers build one HUFF record with its two code tables and any number of CDIC records with
 * phrases, join them into one file image and open a decompressor on it. Phrases are either plain
 * text or codes that are decoded in turn, which is where nesting, loops and runaway work come
 * from. Damage to the tables is caught on loading and sets a lasting error, while a damaged phrase
 * only ends the record being decoded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "../pdb/PalmTestDatabase.h"
#include "HuffDecompressor.h"

using namespace palmtest;

namespace {

// If plain is false, bytes holds further codes to decode instead of text.
struct Phrase {
    bool plain;
    std::string bytes;
};

// Eight-bit codes throughout: code byte b names phrase 255 - b.
std::string code(int phrase) {
    // Phrase 0 is byte 255 and phrase 128 is byte 127; the argument must lie between 0 and 255.
    return std::string(1, static_cast<char>(255 - phrase));
}

std::vector<std::uint32_t> terminalCacheTable() {
    std::vector<std::uint32_t> table(256);
    for (auto &word : table) {
        // The low bits hold the code length, 8, and 0x80 marks the word as final, so the range
        // table is not consulted. The upper part is the highest code, 255, from which the code is
        // subtracted: byte 252 gives phrase 3.
        word = 8 | 0x80 | 255u << 8;
    }
    return table;
}

// The header takes 24 bytes, with the offsets of the two tables at 16 and 20. The cache table's
// 256 words fill 1024 bytes, which puts the 64 range words at 1048 and the end at 1304. Offsets
// are big-endian, table words little-endian. A cache of another size would make the second offset
// wrong.
std::string huffRecord(const std::vector<std::uint32_t> &cache,
                       const std::vector<std::uint32_t> &ranges) {
    std::string out("HUFF");
    out.resize(16, '\0');
    putUInt32BE(out, 24);
    putUInt32BE(out, 24 + 1024);
    for (std::uint32_t word : cache) {
        putUInt32LE(out, word);
    }
    for (std::uint32_t word : ranges) {
        putUInt32LE(out, word);
    }
    return out;
}

// The offset table starts at byte 16, and its entries count from there, not from the start of the
// record. With two phrases the first entry is 2 * 2 + 0 = 4. Each phrase begins with a 16-bit
// word: the top bit marks plain text, the rest is the length.
std::string cdicRecord(std::uint32_t entryBits, const std::vector<Phrase> &phrases) {
    std::string out("CDIC");
    out.resize(12, '\0');
    putUInt32BE(out, entryBits);
    std::string body;
    std::string table;
    for (const Phrase &phrase : phrases) {
        putUInt16BE(table, static_cast<std::uint32_t>(2 * phrases.size() + body.size()));
        putUInt16BE(body, (phrase.plain ? 0x8000u : 0u) |
                              static_cast<std::uint32_t>(phrase.bytes.size()));
        body += phrase.bytes;
    }
    return out + table + body;
}

// A dictionary of two CDIC records (entry bits 7) and its file layout.
struct Dictionary {
    std::string bytes;
    std::vector<std::uint32_t> offsets;
    std::uint32_t end = 0;
};

// The first offset is that of the HUFF record, the others follow in CDIC order, and end is the
// size of the whole image. Tests spoil these fields afterwards to imitate a damaged file.
Dictionary makeDictionary(const std::string &huff, const std::vector<std::string> &cdics) {
    Dictionary d;
    d.bytes = huff;
    d.offsets.push_back(0);
    for (const std::string &cdic : cdics) {
        d.offsets.push_back(static_cast<std::uint32_t>(d.bytes.size()));
        d.bytes += cdic;
    }
    d.end = static_cast<std::uint32_t>(d.bytes.size());
    return d;
}

std::vector<Phrase> basicPhrases() {
    // Entry bits of 7 mean 2^7 = 128 phrases to a record. Filling all of them makes phrase 128 the
    // first one of the next CDIC record.
    std::vector<Phrase> phrases(128, Phrase{true, ""});
    phrases[0] = {true, "Hello"};
    phrases[1] = {true, " "};
    phrases[2] = {true, "world"};
    // Phrase 3 expands to "Hello world" through three other phrases; phrase 4 names itself and
    // never comes to an end.
    phrases[3] = {false, code(0) + code(1) + code(2)};
    phrases[4] = {false, code(4)};
    return phrases;
}

Dictionary basicDictionary() {
    return makeDictionary(huffRecord(terminalCacheTable(), std::vector<std::uint32_t>(64, 0)),
                          {cdicRecord(7, basicPhrases()), cdicRecord(7, {{true, "!"}})});
}

std::string decode(HuffDecompressor &huff, const std::string &record, std::size_t room) {
    KXSharedPtr<KXInputStream> stream = memoryStream(record);
    stream->open();
    std::string out(room, '#');
    // Only as many characters as the decompressor reports are returned, so a count that is too
    // high would show up as '#' in the result.
    return out.substr(0, huff.decompress(*stream, &out[0], record.size(), room));
}

// The stream ends with this function, and callers often pass a temporary dictionary, so the
// constructor has to take all it needs from both.
KXSharedPtr<HuffDecompressor> load(const Dictionary &d, std::uint32_t flags = 0) {
    KXSharedPtr<KXInputStream> stream = memoryStream(d.bytes);
    stream->open();
    return KXSharedPtr<HuffDecompressor>(new HuffDecompressor(
        *stream, d.offsets.data(), d.offsets.data() + d.offsets.size(), d.end, flags));
}

} // namespace

TEST(HuffDecompressorTest, DecodesPlainAndNestedPhrasesAcrossRecords) {
    KXSharedPtr<HuffDecompressor> huff = load(basicDictionary());
    ASSERT_FALSE(huff->error());
    // Code 3 nests three phrases, and code 128 crosses into the second CDIC record.
    EXPECT_EQ("Hello world!", decode(*huff, code(3) + code(128), 100));
    EXPECT_EQ("world Hello", decode(*huff, code(2) + code(1) + code(0), 100));
    // The last phrase ends exactly at the limit; one more byte of room is not needed.
    EXPECT_EQ("Hello world!", decode(*huff, code(3) + code(128), 12));
    // A phrase that does not fit ends this level only.
    EXPECT_EQ("Hello ", decode(*huff, code(0) + code(1) + code(2), 8));
}

TEST(HuffDecompressorTest, TrailingEntriesAreLeftOut) {
    // The last byte, 0x83, holds 3 in its low seven bits, the size of the entry with that byte
    // included. Dropping three bytes leaves the two codes.
    const std::string record = code(2) + code(1) + std::string("\x01\x02\x83", 3);
    KXSharedPtr<HuffDecompressor> withFlags = load(basicDictionary(), 0x3);
    EXPECT_EQ("world ", decode(*withFlags, record, 100));
    EXPECT_FALSE(withFlags->error());
    KXSharedPtr<HuffDecompressor> bitZeroOnly = load(basicDictionary(), 0x1);
    // Nothing left out: the trailing bytes decode as codes of missing phrases.
    EXPECT_EQ("world ", decode(*bitZeroOnly, record, 100).substr(0, 6));
    // An entry as large as the record: sticky error.
    KXSharedPtr<HuffDecompressor> huff = load(basicDictionary(), 0x2);
    // 0x85 asks for 5 bytes to be dropped from a record of 2. The error then stays, and even a
    // good record gives nothing afterwards.
    EXPECT_EQ("", decode(*huff, code(0) + "\x85", 100));
    EXPECT_TRUE(huff->error());
    EXPECT_EQ("", decode(*huff, code(0), 100));
}

TEST(HuffDecompressorTest, SelfNestingPhraseSetsTheError) {
    KXSharedPtr<HuffDecompressor> huff = load(basicDictionary());
    decode(*huff, code(4), 100);
    // The error outlasts the record, which is why the good code on the next line decodes to
    // nothing.
    EXPECT_TRUE(huff->error());
    EXPECT_EQ("", decode(*huff, code(0), 100));
}

TEST(HuffDecompressorTest, WideNestingEndsWithinTheBudget) {
    // Phrase k holds sixteen codes of phrase k + 1, thirty levels deep:
    // 16^30 expansions unless the work per record is bounded.
    std::vector<Phrase> phrases(128, Phrase{true, ""});
    for (int k = 10; k < 40; ++k) {
        std::string codes;
        for (int i = 0; i < 16; ++i) {
            codes += code(k + 1);
        }
        phrases[k] = {false, codes};
    }
    phrases[40] = {true, ""};
    const Dictionary d =
        makeDictionary(huffRecord(terminalCacheTable(), std::vector<std::uint32_t>(64, 0)),
                       {cdicRecord(7, phrases)});
    KXSharedPtr<HuffDecompressor> huff = load(d);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("", decode(*huff, code(10), 4096));
    // A generous limit: it tells bounded work from endless work and does not measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(HuffDecompressorTest, ChainsThatGiveNothingCostABookLittle) {
    // Phrase k holds two codes of phrase k + 1, twelve levels deep, down to
    // an empty text: each code of a record asks for 8,191 look-ups and
    // gives no byte. A book of a hundred such records, each after a word of
    // real text, is read in a blink and keeps its words; bounded per record
    // only, it took seconds.
    std::vector<Phrase> phrases = basicPhrases();
    for (int k = 10; k < 22; ++k) {
        phrases[k] = {false, code(k + 1) + code(k + 1)};
    }
    phrases[22] = {true, ""};
    const Dictionary d =
        makeDictionary(huffRecord(terminalCacheTable(), std::vector<std::uint32_t>(64, 0)),
                       {cdicRecord(7, phrases)});
    KXSharedPtr<HuffDecompressor> huff = load(d);
    // One code of real text comes first, followed by 4095 codes that yield nothing. Without a
    // bound that is 4095 * 8191, about 33.5 million look-ups for each record.
    std::string record = code(0);
    for (int i = 1; i < 4096; ++i) {
        record += code(10);
    }
    std::string text;
    // Processor time is measured, so waiting while other programs run does not count against the
    // limit.
    const std::clock_t start = std::clock();
    for (int i = 0; i < 100; ++i) {
        // The same decompressor takes all hundred records, so whatever it keeps between them has
        // its effect here.
        text += decode(*huff, record, 4096);
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    // "Hello" must come from every record, 500 bytes in all. Cutting the work short may cost empty
    // phrases but no text.
    EXPECT_EQ(100 * std::string("Hello").size(), text.size());
    EXPECT_EQ(std::string::npos, text.find_first_not_of("Helo"));
    EXPECT_LT(seconds, 1.0);
}

TEST(HuffDecompressorTest, LongCodesSearchTheCodeRanges) {
    std::vector<std::uint32_t> cache = terminalCacheTable();
    // Without the 0x80 mark, the length 8 is only where the search through the range table begins.
    cache[0] = 8;
    std::vector<std::uint32_t> ranges(64, 0);
    // The pair for a length of n bits sits at 2 * (n - 1): lowest code first, then the highest.
    ranges[2 * 7] = 1;     // no 8-bit code starts with eight zero bits
    ranges[2 * 8 + 1] = 5; // 9-bit codes: maximum 5, so code 0 is phrase 5
    std::vector<Phrase> phrases = basicPhrases();
    phrases[5] = {true, "nine"};
    KXSharedPtr<HuffDecompressor> huff = load(makeDictionary(
        huffRecord(cache, ranges), {cdicRecord(7, phrases), cdicRecord(7, {{true, "!"}})}));
    // Sixteen zero bits: as an 8-bit code 0 is below the minimum of 1, so nine bits are taken, and
    // 5 - 0 names phrase 5. The seven bits left over give nothing more.
    EXPECT_EQ("nine", decode(*huff, std::string(2, '\0'), 100));
    // Ranges that no code length satisfies end the record.
    std::vector<std::uint32_t> impossible(64, 0xFFFFFFFFu);
    KXSharedPtr<HuffDecompressor> damaged =
        load(makeDictionary(huffRecord(cache, impossible), {cdicRecord(7, phrases)}));
    // The text before the bad code is kept, but the last code is not reached, since without a
    // length there is no telling where it starts.
    EXPECT_EQ("Hello", decode(*damaged, code(0) + std::string(2, '\0') + code(0), 100));
}

TEST(HuffDecompressorTest, DamagedTablesFailCleanly) {
    const std::string goodHuff =
        huffRecord(terminalCacheTable(), std::vector<std::uint32_t>(64, 0));
    std::string badCacheOffset = goodHuff;
    // Added up in 32 bits, 0xFFFFFF00 + 1024 wraps round to 768, which looks like a place inside
    // the 1304-byte record. A bounds check must not rely on that sum.
    setUInt32BE(badCacheOffset, 16, 0xFFFFFF00u);
    std::string badRangeOffset = goodHuff;
    // The table would start 100 bytes before the end but needs 256.
    setUInt32BE(badRangeOffset, 20, static_cast<std::uint32_t>(goodHuff.size() - 100));
    const std::string cdic = cdicRecord(7, basicPhrases());
    struct Case {
        const char *what;
        Dictionary d;
    };
    Dictionary pastFile = makeDictionary(goodHuff, {cdic});
    pastFile.end += 1000;
    Dictionary backwards = makeDictionary(goodHuff, {cdic, cdic});
    // The second CDIC record now claims to start at byte 10, ahead of the first one.
    backwards.offsets[2] = 10;
    Dictionary huffOnly = makeDictionary(goodHuff, {});
    const Case cases[] = {
        {"cache table outside the HUFF record", makeDictionary(badCacheOffset, {cdic})},
        {"range table outside the HUFF record", makeDictionary(badRangeOffset, {cdic})},
        {"HUFF record too short", makeDictionary(goodHuff.substr(0, 20), {cdic})},
        {"dictionary past the file", pastFile},
        {"CDIC offsets backwards", backwards},
        {"no CDIC record", huffOnly},
        {"CDIC record without header", makeDictionary(goodHuff, {"CDIC"})},
    };
    for (const Case &c : cases) {
        KXSharedPtr<HuffDecompressor> huff = load(c.d);
        // Such damage is known as soon as the constructor returns, and decoding afterwards yields
        // nothing instead of reading from bad tables.
        EXPECT_TRUE(huff->error()) << c.what;
        EXPECT_EQ("", decode(*huff, code(0), 100)) << c.what;
    }
}

TEST(HuffDecompressorTest, DamagedPhrasesEndTheRecord) {
    std::string badOffset = cdicRecord(7, {{true, "ab"}, {true, "cd"}});
    // Byte 18 is the second entry of the offset table, which starts at 16 with two bytes to an
    // entry.
    setUInt16BE(badOffset, 18, 0x7000);
    std::string badLength = cdicRecord(7, {{true, "ab"}, {true, "cd"}});
    // Past the 16-byte header come 4 bytes of offsets and 4 of the first phrase, its length word
    // and "ab". The second phrase's length word is therefore at 24, and now claims 0x7000 bytes.
    setUInt16BE(badLength, 16 + 4 + 4, 0x8000 | 0x7000);
    const std::string huff = huffRecord(terminalCacheTable(), std::vector<std::uint32_t>(64, 0));
    // Marked as final but with length 0: such a code uses up no bits, so a decoder that accepted
    // it would never move on.
    std::vector<std::uint32_t> zeroLength(256, 0x80);
    struct Case {
        const char *what;
        Dictionary d;
        std::string record;
        std::string out;
    };
    // The third code in the first two cases is good again, yet "ab" appears once, because decoding
    // stops at the damage. Phrase 9 is missing from a record that holds one phrase. Phrase 200
    // belongs to CDIC record 200 / 128 = 1, where only record 0 exists.
    const Case cases[] = {
        {"phrase offset outside", makeDictionary(huff, {badOffset}), code(0) + code(1) + code(0),
         "ab"},
        {"phrase length outside", makeDictionary(huff, {badLength}), code(0) + code(1) + code(0),
         "ab"},
        {"phrase number outside", makeDictionary(huff, {cdicRecord(7, {{true, "ab"}})}),
         code(0) + code(9), "ab"},
        {"record number outside", makeDictionary(huff, {cdicRecord(7, {{true, "ab"}})}),
         code(0) + code(200), "ab"},
        {"zero code length",
         makeDictionary(huffRecord(zeroLength, std::vector<std::uint32_t>(64, 0)),
                        {cdicRecord(7, {{true, "ab"}})}),
         code(0), ""},
    };
    for (const Case &c : cases) {
        KXSharedPtr<HuffDecompressor> decoder = load(c.d);
        // Loading succeeds here, as phrases are checked only when a code asks for them.
        ASSERT_FALSE(decoder->error()) << c.what;
        EXPECT_EQ(c.out, decode(*decoder, c.record, 100)) << c.what;
    }
}
