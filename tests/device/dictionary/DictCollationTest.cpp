/*
 * Checks DictCollation through tables of cases: the order of two words, the ASCII test and the
 * mapping of positions, each by level and server. It then parses a two-entry DictIndex from memory
 * and runs look-ups through DictCollation on it, so that the same index is seen at level 0 and at
 * level 1.
 */
#include <gtest/gtest.h>

#include "DictCollation.h"
#include "DictIndex.h"

TEST(DictCollationTest, ComparesAndMapsByLevel) {
    struct Order {
        const char *a;
        const char *b;
        int level;
        int server;
        int order;     // sign of compareIndexOrder
        bool caseless; // compareIgnoringCase is zero
    };
    // Case is folded first and the raw bytes only break ties: "apple" sorts before "Apply" because
    // e < y, yet "Apple" before "apple" because A < a. "_x" before "A" needs folding to lower
    // case, as '_' (0x5f) lies between 'A' (0x41) and 'a' (0x61). The 0xc3 byte sorts after "z"
    // only if bytes compare as unsigned.
    const Order orders[] = {
        {"Apple", "apple", 0, 0, -1, true}, {"apple", "Apply", 0, 0, -1, false},
        {"Apply", "apply", 0, 0, -1, true}, {"_x", "A", 0, 0, -1, false},
        {"\xc3\xa9", "z", 0, 0, 1, false},  {"ab", "abc", 0, 0, -1, false},
        {"Apple", "APPLE", 0, 0, 1, true},  {"Apple", "APPLE", 2, 0, 1, true},
        {"b", "a", 1, 5, 1, false},         {"Apple", "apple", 2, 3, -1, true},
    };
    for (const Order &o : orders) {
        const int c = DictCollation::compareIndexOrder(o.a, o.b, o.level, 0, o.server);
        // Only the sign counts, so any positive or negative result is reduced to 1 or -1.
        EXPECT_EQ((c > 0) - (c < 0), o.order) << o.a << " " << o.b << " " << o.level;
        EXPECT_EQ(DictCollation::compareIgnoringCase(o.a, o.b, o.level, 0, o.server) == 0,
                  o.caseless)
            << o.a << " " << o.b;
    }
    struct Ascii {
        const char *word;
        bool pure;
    };
    for (const Ascii &a : {Ascii{"", true}, Ascii{"plain", true}, Ascii{"caf\xc3\xa9", false}}) {
        EXPECT_EQ(DictCollation::isPureAscii(a.word), a.pure) << a.word;
    }
    struct Map {
        int32_t position;
        int level;
        int server;
        int32_t index;
        int32_t synonym;
    };
    // The two mappings differ only in the last row, where the synonym one keeps -1.
    const Map maps[] = {
        {7, 0, 0, 7, 7},
        {-100, 0, 4, -100, -100},
        {-1, 0, 0, -1, -1},
        {7, 2, 0, 7, 7},
        // Levels that need collation files this system never has.
        {7, 1, 0, -100, -100},
        {7, 2, 3, -100, -100},
        {-1, 1, 0, -100, -1},
    };
    for (const Map &m : maps) {
        EXPECT_EQ(DictCollation::indexToOrig(m.position, m.level, m.server), m.index) << m.position;
        EXPECT_EQ(DictCollation::synonymIndexToOrig(m.position, m.level, m.server), m.synonym)
            << m.position;
    }
    // Level 0 reads the index itself; a collated level finds nothing.
    DictIndex index;
    // The explicit length keeps the embedded zero bytes: each entry is 5 letters, a NUL and two
    // 4-byte big-endian numbers, 14 bytes in all.
    const std::string bytes = std::string("Apple\0\0\0\0\0\0\0\0\1apple\0\0\0\0\0\0\0\0\1", 28);
    ASSERT_TRUE(index.parse(bytes, 2));
    int32_t idx = 0;
    int32_t suggestion = 0;
    EXPECT_TRUE(DictCollation::lookup(index, "apple", idx, suggestion, 0, 0));
    // Position 1, not 0: "Apple" differs in case and does not count as a match.
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(DictCollation::wordAt(index, 0, 2, 0), "Apple");
    EXPECT_FALSE(DictCollation::lookup(index, "apple", idx, suggestion, 1, 0));
    EXPECT_EQ(DictCollation::wordAt(index, 0, 1, 0), "");
    // APPLE orders before Apple: nothing found, position and suggestion 0.
    EXPECT_FALSE(DictCollation::lookup(index, "APPLE", idx, suggestion, 0, 0));
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(suggestion, 0);
}
