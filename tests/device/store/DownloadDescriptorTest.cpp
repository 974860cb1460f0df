#include "DownloadDescriptor.h"
#include "StorePageJson.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <QTemporaryDir>

namespace {

// Flattens the document (single quotes for double ones) into the table.
void downloadDescriptorTestLoad(const char *document) {
    static QTemporaryDir dir;
    QByteArray json(document);
    json.replace('\'', '"');
    Json::Value root;
    ASSERT_EQ(parseAndFlattenJson(json, QFile::encodeName(dir.path() + "/d.actual"), "input", root),
              0);
}

// The descriptors of the table in order, as the automatic download walks them.
QStringList downloadDescriptorTestWalk(DownloadDescriptor &descriptor) {
    QStringList types;
    int scan = 0;
    while (scan < g_jsonEntryTable.count) {
        descriptor.parse(scan);
        types << descriptor.descriptorType;
        scan = descriptor.descriptorLast + 1;
    }
    return types;
}

} // namespace

TEST(DownloadDescriptorTest, ReadsTheBatchListAndItemPages) {
    downloadDescriptorTestLoad(
        "{'a01':{'result':'ok'},"
        "'b01':{'typelist':'downlist','zlist':[{'downurl':'one.action','is-down':'false'},"
        "{'downurl':'two.action','is-down':'true'},{'downurl':'three.action','is-down':'false'}]},"
        "'b02link':'http://store/quillo/'}");
    DownloadDescriptor list;
    EXPECT_EQ(downloadDescriptorTestWalk(list), (QStringList{"", "downlist"}));
    EXPECT_EQ(list.listNames, (QStringList{"one.action", "three.action"}));
    // The base link of the next item is taken by the armed capture.
    EXPECT_EQ(list.listBaseLink, QStringLiteral("http://store/quillo/"));

    downloadDescriptorTestLoad("{'d01':{'typelist':'download','#url#':'http://f/book.pdf',"
                               "'filename':'book.pdf','save-type':'Finance','file-size':'1234',"
                               "'full-md5':'0123456789abcdef0123456789abcdef'}}");
    DownloadDescriptor item;
    EXPECT_EQ(downloadDescriptorTestWalk(item), QStringList{"download"});
    EXPECT_EQ(item.itemUrl, QStringLiteral("http://f/book.pdf"));
    EXPECT_EQ(item.itemFileName, QStringLiteral("book.pdf"));
    EXPECT_EQ(g_autoDownloadSaveType, QStringLiteral("Finance"));
    EXPECT_EQ(item.itemFileSize, QStringLiteral("1234"));
    EXPECT_EQ(item.itemFullMd5, QStringLiteral("0123456789abcdef0123456789abcdef"));

    // A page of one single entry is a descriptor too; fields it lacks keep
    // their values, its own size and digest do not.
    downloadDescriptorTestLoad("{'x':'y'}");
    EXPECT_EQ(downloadDescriptorTestWalk(item), QStringList{""});
    EXPECT_EQ(item.descriptorLast, 0);
    EXPECT_EQ(item.itemUrl, QStringLiteral("http://f/book.pdf"));
    EXPECT_TRUE(item.itemFileSize.isEmpty());
    EXPECT_TRUE(g_autoDownloadSaveType.isEmpty());
}
