/*
 * Checks the loader that flattens the strings of a JSON page into a global table of paths and
 * values. The page comes from the file set as the page path or, while SystemCurStatusFlag is 6,
 * from g_packageJsonText. The tests expect 0 for a loaded page, 1 for one that fails in parsing or
 * holds too many values, and 3 for one refused before that. All of this state is global, so the
 * fixture resets it before a test and puts the folder and the path back afterwards.
 */
#include "StorePageJson.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StoreTestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Joins the entries in table order, so a comparison checks their order as well as their content.
// An empty table gives an empty string.
QString storePageJsonTestTable() {
    QStringList lines;
    for (int i = 0; i < g_jsonEntryTable.count; ++i) {
        lines << g_jsonEntryTable.entries[size_t(i)].path + QStringLiteral(": ") +
                     g_jsonEntryTable.entries[size_t(i)].value;
    }
    return lines.join(QStringLiteral("; "));
}

class StorePageJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemCurStatusFlag = 0;
        g_packageJsonText.clear();
        g_packageJsonEmpty = 0;
        g_jsonRootName.clear();
        savedFolder = StorePageFolder;
        StorePageFolder = dir.path() + QStringLiteral("/vq_book/");
        // Kept as a copy, because each load in a test sets another page path.
        savedPageFile = QByteArray(StorePageFilePath);
    }
    void TearDown() override {
        StorePageFolder = savedFolder;
        ASSERT_TRUE(setStorePageFilePath(QFile::decodeName(savedPageFile)));
    }

    // Writes the document (single quotes for double ones) and loads it.
    int load(const QByteArray &document, const QString &name = QStringLiteral("page.json")) {
        QByteArray json = document;
        // Every single quote is swapped, so a document cannot hold an apostrophe; an escaped one
        // turns into an escaped double quote inside the text.
        json.replace('\'', '"');
        QFile file(dir.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        // Closed before the load, so that buffered bytes have reached the file when the loader
        // reads it.
        file.close();
        EXPECT_TRUE(setStorePageFilePath(file.fileName()));
        return loadStorePageJson();
    }

    QTemporaryDir dir;
    QString savedFolder;
    QByteArray savedPageFile;
};

} // namespace

TEST_F(StorePageJsonTest, FlattensStringsInByteOrder) {
    // Numbers, booleans, nulls and empty containers make no entry. Keys sort by byte, so B (0x42)
    // comes before a (0x61), and the root name is the first key in that order even if its value is
    // no string, as with 'a':5. A top-level array has no root name. A dot inside a key is not
    // escaped: 'a.b' gives the same path as b nested in a.
    const struct {
        const char *document;
        const char *table;
        const char *root;
    } cases[] = {
        {"{'page':{'title':'News','items':[{'link':'a.json','text':'One'},{'text':'Two','count':3}]"
         "},"
         "'kind':'list'}",
         ".kind: list; .page.items[0].link: a.json; .page.items[0].text: One; .page.items[1].text: "
         "Two; .page.title: News",
         "kind"},
        {"{'a':{'b':'x'}}", ".a.b: x", "a"},
        {"{'x':[{'k':'v'},'w',['y']]}", ".x[0].k: v; .x[1]: w; .x[2][0]: y", "x"},
        {"['p','q']", ".[0]: p; .[1]: q", ""},
        {"{'b':'1','a':'2','B':'3'}", ".B: 3; .a: 2; .b: 1", "B"},
        {"{'a':5,'b':true,'c':null,'d':[],'e':{}}", "", "a"},
        {"{}", "", ""},
        {"{'s':'ab\\u0000cd'}", ".s: ab", "s"},
        {"// a comment\n{'a.b':'dot'}", ".a.b: dot", "a.b"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(load(c.document), 0) << c.document;
        EXPECT_EQ(storePageJsonTestTable(), QString::fromLatin1(c.table)) << c.document;
        EXPECT_EQ(g_jsonRootName, QString::fromLatin1(c.root)) << c.document;
    }
    // UTF-8 arrives as its bytes, escaped or written directly.
    for (const QByteArray &document :
         {QByteArray("{'t':'caf\\u00e9'}"), QByteArray("{'t':'caf\xc3\xa9'}")}) {
        ASSERT_EQ(load(document), 0);
        ASSERT_EQ(g_jsonEntryTable.count, 1);
        // Each UTF-8 byte becomes one character of the value, so the accented letter counts as
        // two, 0xC3 and 0xA9. Converting with toLatin1 gives the original bytes back.
        EXPECT_EQ(g_jsonEntryTable.entries[0].value, QString::fromLatin1("caf\xc3\xa9"));
    }
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/page.actual")));
}

TEST_F(StorePageJsonTest, FailedLoadsLeaveAnEmptyTable) {
    ASSERT_EQ(load("{'a':'1','b':'2'}"), 0);
    ASSERT_EQ(g_jsonEntryTable.count, 2);
    EXPECT_EQ(load("{'a':'1'"), 1);
    EXPECT_EQ(g_jsonEntryTable.count, 0);
    // The root name still reads "a" after the failed parse, so it is no sign that a page is
    // loaded; the table's count is.
    EXPECT_EQ(g_jsonRootName, QStringLiteral("a"));
    EXPECT_EQ(load(""), 3);
    // The length is given because the constructor would otherwise stop at the leading zero byte
    // and make an empty document.
    EXPECT_EQ(load(QByteArray("\0{'a':'1'}", 10)), 3);
    EXPECT_EQ(load("{'a':'1'}", QStringLiteral("page.temp")), 3);
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/page.temp.actual")));
    EXPECT_EQ(load("{'a':'1'}", QStringLiteral(".json")), 0);
    ASSERT_TRUE(setStorePageFilePath(QStringLiteral(".json")));
    EXPECT_EQ(loadStorePageJson(), 3);
    ASSERT_TRUE(setStorePageFilePath(dir.path() + QStringLiteral("/missing.json")));
    EXPECT_EQ(loadStorePageJson(), 3);
    // A page nested past the reader's limit fails like bad JSON.
    EXPECT_EQ(load(QByteArray(5000, '[') + QByteArray(5000, ']')), 1);
    EXPECT_EQ(g_jsonEntryTable.count, 0);
    // So does a page of more values than a store page holds: 13,000 arrays
    // 150 deep (3.9 MB) took 367 MB to parse. A page of many texts, and
    // of brackets and commas inside them, is read.
    QByteArray arrays = "{'a':[";
    const QByteArray deep = QByteArray(150, '[') + QByteArray(150, ']');
    for (int i = 0; i < 13000; ++i)
        arrays += (i == 0 ? "" : ",") + deep;
    // The answer is 1 and not 3: the page passes the size check, and its 1,950,000 nested arrays
    // are what stop it.
    EXPECT_EQ(load(arrays + "]}"), 1);
    EXPECT_EQ(g_jsonEntryTable.count, 0);
    QByteArray texts = "{'a':[";
    for (int i = 0; i < 100000; ++i)
        texts += (i == 0 ? "'" : ",'") + QByteArray("[{,\\'},]") + "'";
    // The escaped quote in each text must not be taken for its end, or the brackets and commas
    // after it would count as structure.
    ASSERT_EQ(load(texts + "]}"), 0);
    EXPECT_EQ(g_jsonEntryTable.count, 100000);
    EXPECT_EQ(g_jsonEntryTable.entries[0].value, QStringLiteral("[{,\"},]"));
    // A page larger than any store page (it comes over plain HTTP) is
    // refused unparsed, from a file or from a package.
    QByteArray huge = "{'a':'" + QByteArray(5 << 20, 'x') + "'}";
    EXPECT_EQ(load(huge), 3);
    EXPECT_EQ(g_jsonEntryTable.count, 0);
    // load() swapped the quotes in its own copy only, so the text handed over in memory needs the
    // same change here.
    huge.replace('\'', '"');
    SystemCurStatusFlag = 6;
    g_packageJsonText = QString::fromLatin1(huge);
    EXPECT_EQ(loadStorePageJson(), 3);
    g_packageJsonText.clear();
    SystemCurStatusFlag = 0;
    EXPECT_EQ(load("{'a':'" + QByteArray(1 << 20, 'x') + "'}"), 0);
}

TEST_F(StorePageJsonTest, ReadsThePackagePageFromMemory) {
    // A page file is loaded first and stays on disk, so the entry found below can only have come
    // from memory.
    ASSERT_EQ(load("{'file':'page'}"), 0);
    SystemCurStatusFlag = 6;
    g_packageJsonText = QStringLiteral("{\"pkg\":\"yes\"}");
    EXPECT_EQ(loadStorePageJson(), 0);
    EXPECT_EQ(storePageJsonTestTable(), QStringLiteral(".pkg: yes"));
    // The fixture sets this folder's name without creating it; loading does that.
    EXPECT_TRUE(QDir(StorePageFolder).exists());
    g_packageJsonText.clear();
    // With the flag still at 6, an empty package text does not fall back on the page file. The
    // load fails and raises g_packageJsonEmpty, which SetUp had cleared.
    EXPECT_EQ(loadStorePageJson(), 3);
    EXPECT_EQ(g_packageJsonEmpty, 1);
}

TEST_F(StorePageJsonTest, AgreesWithAPythonJsonWalk) {
    const QByteArray document =
        "{\"zeta\":[\"a\",{\"Y\":\"b\",\"y\":[\"c\",[\"d\"]]}],\"\xc3\xa9t\xc3\xa9\":"
        "\"\xe4\xb8\xad\","
        "\"alpha\":{\"beta\":{\"gamma\":\"deep\",\"n\":1},\"b\":\"s\\\"q\"},\"a\":\"x\\ny\"}";
    const QString page = dir.path() + QStringLiteral("/walk.json");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document);
    file.close();
    ASSERT_TRUE(setStorePageFilePath(page));
    ASSERT_EQ(loadStorePageJson(), 0);
    QByteArray ours;
    for (int i = 0; i < g_jsonEntryTable.count; ++i) {
        // toLatin1 turns the one-character-per-byte strings back into UTF-8, which is what the
        // script writes.
        ours += g_jsonEntryTable.entries[size_t(i)].path.toLatin1() + '\t' +
                g_jsonEntryTable.entries[size_t(i)].value.toLatin1() + '\n';
    }
    // The walk starts at "." and adds no second dot there, so a top-level key gives ".a" and a
    // top-level array would give ".[0]". Keys are sorted by their encoded bytes to match the
    // loader, which puts the accented key after zeta.
    const char *script = R"(import json, sys
def walk(v, p):
    if isinstance(v, str):
        sys.stdout.buffer.write(p + b"\t" + v.encode() + b"\n")
    elif isinstance(v, list):
        for i, e in enumerate(v):
            walk(e, p + b"[%d]" % i)
    elif isinstance(v, dict):
        sep = b"" if p.endswith(b".") else b"."
        for k in sorted(v, key=lambda k: k.encode()):
            walk(v[k], p + sep + k.encode())
walk(json.load(open(sys.argv[1], encoding="utf-8")), b".")
)";
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), page});
    // Needs python3 on the search path. If it cannot start or takes over ten seconds, the test
    // stops here instead of comparing against partial output.
    ASSERT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(ours, python.readAllStandardOutput());
}
