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

namespace {

// Fills the entry table by hand: "path=value" pairs in table order.
void downloadDescriptorTestTable(const QStringList &entries) {
    g_jsonEntryTable.entries.clear();
    for (const QString &entry : entries) {
        const int equals = entry.indexOf(QLatin1Char('='));
        g_jsonEntryTable.entries.push_back({entry.left(equals), entry.mid(equals + 1)});
    }
    g_jsonEntryTable.count = int(g_jsonEntryTable.entries.size());
    g_jsonEntryTable.filled = g_jsonEntryTable.count;
}

} // namespace

TEST(DownloadDescriptorTest, CutsDescriptorsAtTheirTopLevelItem) {
    const struct {
        const char *name;
        QStringList table;
        int last;
        const char *type;
        const char *baseLink;
        QStringList names;
        const char *url;
        const char *fileName;
    } cases[] = {
        {"list then another item",
         {".b01.typelist=downlist", ".b01.xlink=bought/", ".b01.zlist[0].downurl=b1.json",
          ".b01.zlist[0].is-down=false", ".b01.zlist[1].downurl=b2.json",
          ".b01.zlist[1].is-down=true", ".c01.text=Welcome"},
         5,
         "downlist",
         "bought/",
         {"b1.json"},
         "",
         ""},
        {"file descriptor",
         {".d01.#url#=http://s/b1.pdf", ".d01.filename=b1.pdf", ".d01.save-type=finance",
          ".d01.typelist=download"},
         3,
         "download",
         "old/",
         {},
         "http://s/b1.pdf",
         "b1.pdf"},
        {"case-blind prefix",
         {".ABC.typelist=x", ".abc.y=1", ".abc2.z=2", ".abd.w=3"},
         2,
         "x",
         "old/",
         {},
         "",
         ""},
        {"capital link captured",
         {".b01.typelist=downlist", ".b01.LINK=L/", ".b01.is-down=False"},
         2,
         "downlist",
         "L/",
         {},
         "",
         ""},
        {"capture crosses into the next item",
         {".a01.typelist=downlist", ".b01.link=X", ".b01.name=Y"},
         1,
         "downlist",
         "X",
         {},
         "",
         ""},
        {"no link after the type",
         {".a01.typelist=downlist", ".b01.name=Y"},
         0,
         "downlist",
         "old/",
         {},
         "",
         ""},
        {"two names before one is-down",
         {".a01.downurl=one", ".a01.downurl=two", ".a01.is-down=false"},
         2,
         "",
         "old/",
         {"two"},
         "",
         ""},
        {"is-down without a name", {".a01.is-down=false"}, 0, "", "old/", {""}, "", ""},
        {"earlier field word wins",
         {".e01.result-link=R", ".e01.filename#url#=U"},
         1,
         "",
         "old/",
         {},
         "U",
         ""},
    };
    for (const auto &c : cases) {
        downloadDescriptorTestTable(c.table);
        DownloadDescriptor descriptor;
        descriptor.listBaseLink = QStringLiteral("old/");
        descriptor.parse(0);
        EXPECT_EQ(descriptor.descriptorLast, c.last) << c.name;
        EXPECT_EQ(descriptor.descriptorType, QLatin1String(c.type)) << c.name;
        EXPECT_EQ(descriptor.listBaseLink, QLatin1String(c.baseLink)) << c.name;
        EXPECT_EQ(descriptor.listNames, c.names) << c.name;
        EXPECT_EQ(descriptor.itemUrl, QLatin1String(c.url)) << c.name;
        EXPECT_EQ(descriptor.itemFileName, QLatin1String(c.fileName)) << c.name;
        EXPECT_EQ(descriptor.itemUrlGiven, QLatin1String(c.url) != QLatin1String("")) << c.name;
    }
    g_jsonEntryTable = JsonEntryTable();
}
