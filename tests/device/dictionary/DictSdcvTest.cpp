// The engine's exact look-ups against Debian's sdcv, run on copies of the
// test dictionaries (sdcv writes its own cache files beside them), with
// HOME and the XDG folders in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "DictBook.h"

namespace {

void dictSdcvTestCopy(const QString &from, const QString &to) {
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files)) {
        QFile::copy(source.filePath(name), to + "/" + name);
    }
}

// One found entry: the dictionary, the headword and the first record's text
// (empty when the records are not plain text).
struct DictSdcvTestHit {
    std::string dict;
    std::string word;
    std::string text;
    // Leaves the text out of the order, so a differing text shows up in the comparison and does
    // not change which hits are paired.
    bool operator<(const DictSdcvTestHit &o) const {
        return std::tie(dict, word) < std::tie(o.dict, o.word);
    }
};

} // namespace

TEST(DictSdcvTest, ExactLookUpsMatchSdcv) {
    const QString sdcv = QStandardPaths::findExecutable(QStringLiteral("sdcv"));
    if (sdcv.isEmpty()) {
        GTEST_SKIP() << "sdcv is not installed (scripts/setup installs it)";
    }
    QTemporaryDir home;
    const QString dic = home.filePath(QStringLiteral("dic"));
    // sdcv looks for dictionaries in a folder named dic below its data folder, so the files go
    // there while the arguments name the parent. The folder has to exist before the copying, as
    // QFile::copy creates none.
    ASSERT_TRUE(QDir().mkpath(dic));
    dictSdcvTestCopy(QStringLiteral(QUILLO_TEST_DATA "/dictionary/ec"), dic);
    dictSdcvTestCopy(QStringLiteral(QUILLO_TEST_DATA "/dictionary/freedict"), dic);

    std::vector<std::unique_ptr<DictBook>> books;
    std::vector<bool> plain;
    std::set<std::string> words;
    std::FILE *saved = DictBook::loadLog();
    DictBook::setLoadLog(stderr);
    for (const QString &name : QDir(dic).entryList({QStringLiteral("*.ifo")}, QDir::Files)) {
        std::unique_ptr<DictBook> book(new DictBook);
        ASSERT_TRUE(book->load((dic + "/" + name).toStdString())) << name.toStdString();
        for (int32_t i = 0; i < book->index().size(); ++i) {
            // The set asks for a headword once, however many entries or dictionaries hold it.
            words.insert(book->index().key(i));
        }
        books.push_back(std::move(book));
    }
    DictBook::setLoadLog(saved);
    ASSERT_EQ(books.size(), 4u);
    // Misses: near the keys, case and byte variants, past both ends.
    for (const char *miss : {"zzzzzz", "aaaaaa", "applf", "appl", "MCDONALD", "cafe",
                             "caf\xc3\xa9s", "ice  cream", "\xe2\x82\xac", "powerr"}) {
        words.insert(miss);
    }
    std::vector<std::string> list;
    for (const std::string &w : words) {
        // sdcv takes a leading "-" as an option.
        if (!w.empty() && w[0] != '-') {
            list.push_back(w);
        }
    }

    // -n turns off the prompts, -x limits the search to the given data folder, -e asks for exact
    // matches without the fuzzy search, and -j prints JSON. The bare "--" ends the options, so
    // what follows is read as words.
    QStringList arguments{QStringLiteral("-n"), QStringLiteral("-x"),         QStringLiteral("-e"),
                          QStringLiteral("-j"), QStringLiteral("--data-dir"), home.path(),
                          QStringLiteral("--")};
    for (const std::string &w : list) {
        arguments << QString::fromUtf8(w.c_str());
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("STARDICT_DATA_DIR"), home.path());
    process.setProcessEnvironment(env);
    process.start(sdcv, arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    // The answers come as one JSON array to a line, in the order of the arguments, so line n
    // belongs to list[n]. The newline after the last answer leaves an empty piece, which is why
    // there may be more lines than words.
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), static_cast<int>(list.size()));

    std::size_t hits = 0;
    for (std::size_t n = 0; n < list.size(); ++n) {
        const std::string &word = list[n];
        std::vector<DictSdcvTestHit> theirs;
        const QJsonArray found = QJsonDocument::fromJson(lines[static_cast<int>(n)]).array();
        for (const QJsonValue &value : found) {
            const QJsonObject o = value.toObject();
            QString definition = o.value(QStringLiteral("definition")).toString();
            // The definition may begin with a newline that is not part of the stored text; it goes
            // before the comparison.
            if (definition.startsWith(QLatin1Char('\n'))) {
                definition.remove(0, 1);
            }
            theirs.push_back({o.value(QStringLiteral("dict")).toString().toStdString(),
                              o.value(QStringLiteral("word")).toString().toStdString(),
                              definition.toStdString()});
        }
        std::vector<DictSdcvTestHit> ours;
        for (std::unique_ptr<DictBook> &book : books) {
            int32_t position = 0;
            int32_t suggestion = 0;
            // A dictionary without the word adds no hit, and the comparison of sizes below checks
            // that sdcv found none there either.
            if (!book->index().lookup(word.c_str(), position, suggestion)) {
                continue;
            }
            // Called for its effect on position, which it moves to the first entry of the run. The
            // look-up may have stopped at a later one, whose record would be the wrong one to
            // compare.
            book->index().countEqualEntries(position);
            DictSdcvTestHit hit{book->bookname(), book->index().key(position), std::string()};
            std::string record;
            ASSERT_TRUE(book->record(position, record)) << word;
            // Plain-text records ("m"): sdcv shows the run's first record.
            if (record.size() > 5 && record[4] == 'm') {
                // Four count bytes and the type byte come before the text, hence offset 5. Taken
                // as a C string, it ends at the field's terminator, so further fields of the
                // record stay out.
                hit.text = record.c_str() + 5;
            }
            ours.push_back(hit);
        }
        std::sort(theirs.begin(), theirs.end());
        std::sort(ours.begin(), ours.end());
        // Has to stop the test on a difference, because the loop below reads both lists at the
        // same index.
        ASSERT_EQ(ours.size(), theirs.size()) << word;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].dict, theirs[i].dict) << word;
            EXPECT_EQ(ours[i].word, theirs[i].word) << word;
            // An empty text marks a record whose first field is not plain text; for it the
            // dictionary and the headword alone are compared.
            if (!ours[i].text.empty()) {
                EXPECT_EQ(ours[i].text, theirs[i].text) << word;
            }
        }
        hits += ours.size();
    }
    // Keeps the test from passing when both sides find next to nothing; the largest dictionary
    // alone brings about 2,200 headwords.
    EXPECT_GT(hits, 2000u);
}
