#include <gtest/gtest.h>

#include <cstdint>

#include <string>

#include "DeviceRoot.h"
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
    const std::string card = DeviceRoot::sdCardMountPoint();
    const std::string flash = DeviceRoot::flashMountPoint();
    EXPECT_EQ(1, PasteRules::storageOf(flash + "/books/"));
    EXPECT_EQ(0, PasteRules::storageOf(card));
    EXPECT_EQ(-1, PasteRules::storageOf(card + "x/books"));
    EXPECT_EQ(-1, PasteRules::storageOf(DeviceRoot::dataFolder() + "/books"));

    struct Case {
        std::string marked;
        std::string destination;
        bool move;
        PasteRules::Verdict verdict;
    };
    const Case cases[] = {
        {card + "/books/a.txt", card + "/books", true, PasteRules::StopAlreadyThere},
        {card + "/books/a.txt", card + "/books/", true, PasteRules::StopAlreadyThere},
        {card + "/books/a.txt", card + "/books", false, PasteRules::Paste}, // a copy beside itself
        {card + "/books/a.txt", flash + "/books", true, PasteRules::Paste},
        {flash + "/ab/a.txt", card + "/xxab", true, PasteRules::Paste}, // same tail, other storage
        {card + "/books", card + "/books", false, PasteRules::StopIntoItself},
        {card + "/books", card + "/books/new/deep", false, PasteRules::StopIntoItself},
        {card + "/books", card + "/books/new", true, PasteRules::StopIntoItself},
        {card + "/books", card + "/books2", false, PasteRules::Paste},
        {card + "/books", card, true, PasteRules::StopAlreadyThere},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.verdict, PasteRules::check(c.marked, c.destination, c.move))
            << c.marked << " -> " << c.destination;
    }
}
