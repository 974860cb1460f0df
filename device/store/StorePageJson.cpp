/*
 * Turns a store page's JSON text into a flat table of its strings, each with the path where it
 * stands. loadStorePageJson() takes the text from the open package or from the page file, checks
 * its size and hands it to parseAndFlattenJson(), which parses it, walks the tree once to count
 * the strings and once to store them, and notes the first top-level name. The table and the root
 * name are globals, replaced by each successful load.
 */
#include "StorePageJson.h"

#include "ScreenStatus.h"
#include "StorePackageGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>

JsonEntryTable g_jsonEntryTable;
QString g_jsonRootName;
// The package opener of the records and the store share one page text.
QString &g_packageJsonText = StorePageText;
unsigned char g_packageJsonEmpty = 0;

namespace {

// Deeper pages than this are refused rather than walked.
constexpr int StorePageJsonDepthLimit = 200;

// JsonCpp holds each value as a node of its own, an empty array in some
// hundred bytes of its two: a page of millions of them is a few megabytes
// and took hundreds of megabytes to parse. A store page's texts, links and
// pictures are a few thousand values.
constexpr qint64 StorePageJsonValueLimit = 200000;

// The values of the document at most (a comment's commas count too),
// counted on its bytes: the opening brackets and the separators outside
// strings.
qint64 storePageJsonValues(const QByteArray &input) {
    // Starts at 1 for the root; each opening bracket or comma then stands for one more value.
    // {"a":[1,2]} gives 1 + 2 brackets + 1 comma = 4: the object, the array and two numbers. An
    // empty array counts as 2, so the result may be too high but serves as an upper bound.
    qint64 values = 1;
    bool inString = false;
    for (int i = 0; i < input.size(); ++i) {
        const char c = input.at(i);
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string and expose its
            // brackets and commas to the count.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{' || c == ',') {
            ++values;
        }
    }
    return values;
}

QString storePageJsonText(const std::string &bytes) {
    const size_t zero = bytes.find('\0');
    return QString::fromLatin1(bytes.data(), int(zero == std::string::npos ? bytes.size() : zero));
}

std::vector<std::string> storePageJsonSortedNames(const Json::Value &value) {
    std::vector<std::string> names = value.getMemberNames();
    // std::string compares bytes as unsigned char.
    std::sort(names.begin(), names.end());
    return names;
}

// Calls visit for strings only; numbers, booleans and nulls are passed over. From ".",
// {"b":["x",1],"a":"y"} visits ".a" and then ".b[0]". The recursion goes as deep as the tree,
// which the parser's stack limit bounds.
template <typename Visit>
void storePageJsonWalk(const Json::Value &value, const QString &path, const Visit &visit) {
    if (value.isString()) {
        visit(path, value);
    } else if (value.isArray()) {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            storePageJsonWalk(value[i], path + QStringLiteral("[%1]").arg(i), visit);
        }
    } else if (value.isObject()) {
        // The root path "." already ends in the separator, so its members become ".page" and not
        // "..page".
        const QString separator = path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
        for (const std::string &name : storePageJsonSortedNames(value)) {
            storePageJsonWalk(value[name], path + separator + storePageJsonText(name), visit);
        }
    }
}

} // namespace

// Empty means that nothing was left or the suffix was not there: "x/input.json" less ".json" gives
// "x/input", but ".json" alone gives an empty path.
QByteArray stripPathSuffix(const QByteArray &path, const QByteArray &suffix) {
    if (suffix.size() >= path.size() || !path.endsWith(suffix)) {
        return QByteArray();
    }
    return path.left(path.size() - suffix.size());
}

QByteArray readWholeTextFile(const QByteArray &path) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    const qint64 size = file.size();
    QByteArray bytes = file.read(size);
    // A short read counts as failure, so half a page is never handed on. An unreadable file and an
    // empty one look the same to the caller.
    if (bytes.size() != size) {
        return QByteArray();
    }
    const int zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return bytes;
}

// Adds to the count without resetting it; the caller sets it to 0 first. Using the same walk as
// collectJsonStringLeaves() keeps the count equal to the entries stored.
void countJsonStringLeaves(const Json::Value &value, const QString &path) {
    storePageJsonWalk(value, path,
                      [](const QString &, const Json::Value &) { ++g_jsonEntryTable.count; });
}

void collectJsonStringLeaves(const Json::Value &value, const QString &path) {
    storePageJsonWalk(value, path, [](const QString &at, const Json::Value &leaf) {
        // Stores from filled onwards and drops whatever does not fit, so the entries must be sized
        // and filled set to 0 beforehand.
        if (g_jsonEntryTable.filled < int(g_jsonEntryTable.entries.size())) {
            JsonEntry &entry = g_jsonEntryTable.entries[size_t(g_jsonEntryTable.filled++)];
            entry.path = at;
            entry.value = storePageJsonText(leaf.asString());
        }
    });
}

// The smallest name by bytes, not the first in the document: {"text":1,"image":2} gives "image".
// An array, a plain value or an empty object gives an empty name.
QString firstJsonMemberName(const Json::Value &value) {
    if (!value.isObject() || value.empty()) {
        return QString();
    }
    return storePageJsonText(storePageJsonSortedNames(value).front());
}

int parseAndFlattenJson(const QByteArray &input, const QByteArray &actualPath, const char *kind,
                        Json::Value &root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    builder["stackLimit"] = StorePageJsonDepthLimit;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    // Checked before parsing, because it is the parsed tree that takes the memory.
    if (storePageJsonValues(input) > StorePageJsonValueLimit) {
        std::printf("Failed to parse %s file: \nmore than %lld values\n", kind,
                    static_cast<long long>(StorePageJsonValueLimit));
        return 1;
    }
    // JsonCpp throws when a page nests past the limit: that page is bad JSON.
    try {
        parsed = reader->parse(input.constData(), input.constData() + input.size(), &root, &errors);
    } catch (const std::exception &error) {
        errors = error.what();
        // Drops whatever part of the tree was built before the throw.
        root = Json::Value();
    }
    if (!parsed) {
        std::printf("Failed to parse %s file: \n%s\n", kind, errors.c_str());
        return 1;
    }
    // Opened before the table is touched, so a failure here leaves the former table and root name
    // in place.
    QFile actual(QFile::decodeName(actualPath));
    if (!actual.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::printf("Failed to create %s actual file.\n", kind);
        return 2;
    }
    g_jsonEntryTable.count = 0;
    countJsonStringLeaves(root, QStringLiteral("."));
    // Sized exactly from the first walk. The swap hands the former entries to the local vector,
    // which frees them on return.
    std::vector<JsonEntry> entries(size_t(g_jsonEntryTable.count));
    g_jsonEntryTable.entries.swap(entries);
    g_jsonEntryTable.filled = 0;
    collectJsonStringLeaves(root, QStringLiteral("."));
    g_jsonRootName = firstJsonMemberName(root);
    actual.close();
    return 0;
}

int loadStorePageJson() {
    // Emptied first, so that each early return below leaves no strings of the previous page. The
    // root name is not reset here; only a successful parse sets it.
    g_jsonEntryTable.count = 0;
    g_jsonEntryTable.filled = 0;
    g_jsonEntryTable.entries.clear();
    QByteArray input;
    if (SystemCurStatusFlag == 6) {
        if (!StorePageFolder.isEmpty()) {
            QDir().mkpath(StorePageFolder);
        }
        if (g_packageJsonText.isEmpty()) {
            std::printf("store package page is empty\n");
            g_packageJsonEmpty = 1;
        }
        // One byte a character, so the size compared with the limit below is in bytes.
        input = g_packageJsonText.toLatin1();
        const int zero = input.indexOf('\0');
        if (zero >= 0) {
            input.truncate(zero);
        }
    } else if (QFileInfo(QFile::decodeName(QByteArray(StorePageFilePath))).size() <=
               StorePageSizeLimit) {
        // The size was checked before reading, so an oversized file is not brought into memory. A
        // missing file has size 0, comes back empty and ends in result 3.
        input = readWholeTextFile(QByteArray(StorePageFilePath));
    } else {
        std::printf("store page too large\n");
    }
    // The package text meets its size check only here.
    if (input.size() > StorePageSizeLimit) {
        std::printf("store page too large\n");
        input.clear();
    }
    if (input.isEmpty()) {
        return 3;
    }
    // Applies to package pages as well, since the ".actual" file is named after the page file's
    // path in both cases: "x/input.json" leads to "x/input.actual".
    const QByteArray base =
        stripPathSuffix(QByteArray(StorePageFilePath), QByteArrayLiteral(".json"));
    if (base.isEmpty()) {
        return 3;
    }
    Json::Value root;
    const int result = parseAndFlattenJson(input, base + ".actual", "input", root);
    if (result != 0) {
        g_jsonEntryTable.count = 0;
        g_jsonEntryTable.filled = 0;
        g_jsonEntryTable.entries.clear();
    }
    return result;
}
