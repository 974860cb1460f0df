#include <gtest/gtest.h>

#include <cstdint>

#include "PasteRules.h"

TEST(PasteRules, RoomIsBelowNinetyFivePercentOfTheFreeSpace) {
    struct Case {
        uint64_t freeKB;
        int64_t size;
        bool fits;
    };
    const Case cases[] = {
        {1000, 972800, false},         // 950 KB
        {1000, 971776, true},          // 949 KB
        {1099, 972800, false},         // still 950 KB of limit
        {1100, 972800, true},          // 1045 KB of limit
        {1000, 972799, true},          // 949.99 KB counts as 949
        {0, 0, false},                 // neither storage: nothing fits
        {1000, -5000, false},          // a negative size never fits
        {8ULL << 30, 5LL << 40, true}, // sizes past 4 GB
        {8ULL << 30, 9LL << 40, false},
        {UINT64_MAX, INT64_MAX, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.fits, PasteRules::fits(c.freeKB, c.size)) << c.freeKB << " " << c.size;
    }
}

TEST(PasteRules, StoragesAndTheEntriesThatEndAPaste) {
    EXPECT_EQ(1, PasteRules::storageOf("/mnt/flash/books/"));
    EXPECT_EQ(0, PasteRules::storageOf("/mnt/mmc"));
    EXPECT_EQ(-1, PasteRules::storageOf("/mnt/mmcx/books"));
    EXPECT_EQ(-1, PasteRules::storageOf("/data/books"));

    struct Case {
        const char *marked;
        const char *destination;
        bool move;
        PasteRules::Verdict verdict;
    };
    const Case cases[] = {
        {"/mnt/mmc/books/a.txt", "/mnt/mmc/books", true, PasteRules::StopAlreadyThere},
        {"/mnt/mmc/books/a.txt", "/mnt/mmc/books/", true, PasteRules::StopAlreadyThere},
        {"/mnt/mmc/books/a.txt", "/mnt/mmc/books", false,
         PasteRules::Paste}, // a copy beside itself
        {"/mnt/mmc/books/a.txt", "/mnt/flash/books", true, PasteRules::Paste},
        {"/mnt/flash/ab/a.txt", "/mnt/mmc/xxab", true,
         PasteRules::Paste}, // same tail, other storage
        {"/mnt/mmc/books", "/mnt/mmc/books", false, PasteRules::StopIntoItself},
        {"/mnt/mmc/books", "/mnt/mmc/books/new/deep", false, PasteRules::StopIntoItself},
        {"/mnt/mmc/books", "/mnt/mmc/books/new", true, PasteRules::StopIntoItself},
        {"/mnt/mmc/books", "/mnt/mmc/books2", false, PasteRules::Paste},
        {"/mnt/mmc/books", "/mnt/mmc", true, PasteRules::StopAlreadyThere},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.verdict, PasteRules::check(c.marked, c.destination, c.move))
            << c.marked << " -> " << c.destination;
    }
}
