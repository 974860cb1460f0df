#include "Net3gIni.h"
#include "NetworkTestRoot.h"

#include <gtest/gtest.h>

TEST(Net3gIni, WrittenAfreshAndReadBack) {
    NetworkTestRoot root;
    Net3gIni::Values values;
    values.isWifiMode = 1;
    values.searchMode = 1;
    values.autoSearchMode = 0;
    values.manualSearchMode = 1;
    ASSERT_TRUE(Net3gIni::write(values));
    EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::net3gSettings()).toStdString(),
              "\ng_bIsWifiMod = 1\ng_nSearchMod = 1\ng_nASearchMod = 0\ng_nMSearchMod = 1\n");
    Net3gIni::Values back;
    Net3gIni::read(back);
    EXPECT_EQ(back.isWifiMode + back.searchMode * 10 + back.autoSearchMode * 100 +
                  back.manualSearchMode * 1000,
              1011);
}

TEST(Net3gIni, ReadingRules) {
    struct Case {
        const char *file; // null: no file
        int expected[4];
    } cases[] = {
        {nullptr, {0, 0, 0, 0}},
        {"", {7, 7, 7, 7}},
        {"G_NSEARCHMOD = 1\ng_nSearchMod = 10\ng_nASearchMod=x\ng_nMSearchMod = 1\nother 1\n",
         {7, 0, 0, 1}},
        {"g_bIsWifiMod = 1\ng_bIsWifiMod = 0", {0, 7, 7, 7}},
    };
    for (const Case &c : cases) {
        NetworkTestRoot root;
        if (c.file)
            NetworkTestRoot::writeFile(NetworkPaths::net3gSettings(), c.file);
        Net3gIni::Values values;
        values.isWifiMode = values.searchMode = values.autoSearchMode = values.manualSearchMode = 7;
        Net3gIni::read(values);
        const int got[4] = {values.isWifiMode, values.searchMode, values.autoSearchMode,
                            values.manualSearchMode};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << (c.file ? c.file : "(none)") << " value " << i;
    }
}
