#ifndef STOREPAGEJSON_H
#define STOREPAGEJSON_H

#include <QByteArray>
#include <QString>

#include <vector>

namespace Json {
class Value;
}

// One string of a store page: where it stands (".page.items[0].text") and
// what it holds, both as the document's bytes one to a character.
struct JsonEntry {
    QString path;
    QString value;
};

// The flattened strings of the last loaded store page.
struct JsonEntryTable {
    std::vector<JsonEntry> entries;
    int count = 0;
    int filled = 0;
};

extern JsonEntryTable g_jsonEntryTable;
// The page's kind word: its smallest top-level member name.
extern QString g_jsonRootName;
// The page text of the open store package, and whether it was empty when
// the package page was loaded.
extern QString &g_packageJsonText;
extern unsigned char g_packageJsonEmpty;

// Loads the page named by the store page file (or, on the package page,
// g_packageJsonText): 0 loaded, 1 not JSON, 2 no ".actual" file could be
// made beside it, 3 no text or the path does not end in ".json".
int loadStorePageJson();

// A store page is a few kilobytes of texts, links and small pictures; the
// parsed tree takes about ten times the text. A larger page (it comes over
// plain HTTP, or as a package member) is refused rather than parsed.
constexpr int StorePageSizeLimit = 4 * 1024 * 1024;

QByteArray stripPathSuffix(const QByteArray &path, const QByteArray &suffix);
QByteArray readWholeTextFile(const QByteArray &path);
int parseAndFlattenJson(const QByteArray &input, const QByteArray &actualPath, const char *kind,
                        Json::Value &root);
void countJsonStringLeaves(const Json::Value &value, const QString &path);
void collectJsonStringLeaves(const Json::Value &value, const QString &path);
QString firstJsonMemberName(const Json::Value &value);

#endif // STOREPAGEJSON_H
