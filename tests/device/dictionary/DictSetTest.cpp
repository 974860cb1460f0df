#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DictSet.h"
#include "DictTestFiles.h"

namespace {

std::vector<std::string> dictSetTestPaths(const QString &folder,
                                          std::initializer_list<const char *> names) {
    std::vector<std::string> out;
    for (const char *name : names) {
        out.push_back((folder + "/" + name).toStdString());
    }
    return out;
}

std::vector<std::string> dictSetTestBooks(DictSet &set) {
    std::vector<std::string> out;
    for (int i = 0; i < set.size(); ++i) {
        out.push_back(set.book(i).bookname());
    }
    return out;
}

} // namespace

TEST(DictSetTest, LoadsInListOrderAndReloads) {
    const QString folder = dictTestSharedFixtures();
    testing::internal::CaptureStdout();
    DictSet set(false, 0, 0);
    set.loadDictionaries(
        dictSetTestPaths(folder, {"xdxf.ifo", "missing.ifo", "hand.ifo", "hand.ifo"}));
    ASSERT_EQ(set.size(), 3);
    const std::string xdxf = set.book(0).bookname();
    const std::string hand = set.book(1).bookname();
    EXPECT_EQ(set.book(2).bookname(), hand); // the same path twice: two dictionaries
    int position = -1;
    EXPECT_TRUE(set.findDictByIfo((folder + "/hand.ifo").toStdString(), position));
    EXPECT_EQ(position, 1);
    position = -1;
    EXPECT_FALSE(set.findDictByIfo((folder + "/HAND.ifo").toStdString(), position));
    EXPECT_EQ(position, -1);

    // Same settings: kept dictionaries are the same objects, in list order.
    DictBook *kept = &set.book(1);
    set.reloadDictionaries(dictSetTestPaths(folder, {"typed.ifo", "hand.ifo"}), 0, 0);
    ASSERT_EQ(set.size(), 2);
    EXPECT_EQ(&set.book(1), kept);
    EXPECT_NE(set.book(0).bookname(), xdxf);
    // Other settings: everything is loaded again.
    set.reloadDictionaries(dictSetTestPaths(folder, {"hand.ifo"}), 2, 0);
    ASSERT_EQ(set.size(), 1);
    EXPECT_EQ(set.collationLevel(), 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Init collate functions failed!\n"), std::string::npos);
    EXPECT_EQ(dictSetTestBooks(set), std::vector<std::string>{hand});
}

TEST(DictSetTest, ReportsCollationSetUp) {
    struct Case {
        int level;
        int function;
        const char *printed;
    };
    const Case cases[] = {{0, 5, ""},
                          {1, 0, ""},
                          {1, 3, "Init collate function failed!\n"},
                          {2, 0, "Init collate functions failed!\n"},
                          {7, 3, ""}};
    for (const Case &c : cases) {
        testing::internal::CaptureStdout();
        { DictSet set(true, c.level, c.function); }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed)
            << c.level << " " << c.function;
    }
}
