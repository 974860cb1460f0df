// The engine's look-ups against our own reference reader of the format
// (stardict_reference.py beside this file), on copies of the test
// dictionaries: every headword, a table of misses and case variants, and
// the synonyms. Each answer is the run of entries found (its first position,
// its length, its headword) with every record of the run, so a fault in the
// bisection, the paging, the case rules or the data reader shows here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <sstream>
#include <string>

#include "DictBook.h"
#include "DictLei.h"

namespace {

// Copies the files of one folder, without its sub-folders, into a folder that must exist.
// QFile::copy does not overwrite, so source folders copied into one place must not share a file
// name: the later file would be left out.
void dictReferenceTestCopy(const QString &from, const QString &to) {
    const QDir source(from);
    for (const QString &name : source.entryList(QDir::Files)) {
        QFile::copy(source.filePath(name), to + "/" + name);
    }
}

// Runs the script once, with the request as JSON on its input and the answers as JSON on its
// output. If it cannot start, takes over a minute or exits with an error, the test is marked
// failed but the function still returns, possibly with an empty object; the caller's check on the
// number of dictionaries then stops the test.
QJsonObject dictReferenceTestRun(const QJsonObject &request) {
    QProcess process;
    process.start(
        QStringLiteral("python3"),
        {QStringLiteral(QUILLO_SOURCE_DIR "/tests/device/dictionary/stardict_reference.py"),
         QStringLiteral("answers")});
    process.write(QJsonDocument(request).toJson());
    // Closing the channel sends the end of input; a process that reads its input to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// One answer as text, for comparison and for the failure message: the run
// found and its records in base64, or "none".
std::string dictReferenceTestFound(DictBook &book, bool found, int32_t position) {
    if (!found) {
        return "none";
    }
    // This comes before position is printed because the call moves position back to the first
    // entry of the run. The parameter is a copy, so the caller's position stays where the look-up
    // left it.
    const int32_t count = book.index().countEqualEntries(position);
    std::ostringstream out;
    out << position << "+" << count << " " << book.index().key(position);
    for (int32_t k = 0; k < count; ++k) {
        std::string record;
        if (!book.record(position + k, record) || record.size() < 4) {
            // The loop goes on, so the text keeps one item per entry. dictReferenceTestExpected
            // adds no such word, and the comparison fails.
            out << " damaged";
            continue;
        }
        // The four count bytes are left out. Base64 keeps NULs and binary fields printable.
        out << " " << QByteArray::fromStdString(record.substr(4)).toBase64().toStdString();
    }
    return out.str();
}

std::string dictReferenceTestExpected(const QJsonValue &value) {
    // The text must match the layout of dictReferenceTestFound exactly. An answer that is absent
    // is undefined rather than null and comes out as "0+0 ", which equals no engine answer, since
    // a run that was found has at least one entry.
    if (value.isNull()) {
        return "none";
    }
    const QJsonObject o = value.toObject();
    std::ostringstream out;
    out << o.value(QStringLiteral("first")).toInt() << "+"
        << o.value(QStringLiteral("count")).toInt() << " "
        << o.value(QStringLiteral("headword")).toString().toStdString();
    for (const QJsonValue &record : o.value(QStringLiteral("records")).toArray()) {
        out << " " << record.toString().toStdString();
    }
    return out.str();
}

} // namespace

TEST(DictReferenceTest, LookUpsEqualTheReferenceReader) {
    QTemporaryDir dir;
    dictReferenceTestCopy(QStringLiteral(QUILLO_TEST_DATA "/dictionary/ec"), dir.path());
    dictReferenceTestCopy(QStringLiteral(QUILLO_TEST_DATA "/dictionary/freedict"), dir.path());

    // Misses near the keys and past both ends, and case variants; none of
    // them ends in a suffix the English rules would strip to a headword.
    const char *const table[] = {
        "zzzzzz",       "aaaaaa",        "applf",     "appl",   "cafe",     "caf\xc3\xa9s",
        "ice  cream",   "\xe2\x82\xac",  "powerr",    "coupe",  "a",        "APPLE",
        "aPPLE",        "BOX",           "bonn",      "zEBRA",  "MCDONALD", "mcdonald",
        "CAF\xc3\x89",  "Caf\xc3\xa9",   "ICE CREAM", "_UNDER", "WALK",     "Walk",
        "NA\xc3\x8fVE", "R\xc3\xa9gime", "ZOO",       "Abacus", "A Little", "POWER",
        "Dog",          "stroll",        "STROLL",    "Stroll", "container"};
    QJsonArray words;
    for (const char *word : table) {
        words.append(QString::fromUtf8(word));
    }
    const QJsonObject reference = dictReferenceTestRun(
        {{QStringLiteral("folders"), QJsonArray{dir.path()}}, {QStringLiteral("words"), words}});
    const QJsonArray dictionaries = reference.value(QStringLiteral("dictionaries")).toArray();
    ASSERT_EQ(dictionaries.size(), 4);

    // The log is a setting of the class and outlives this test, so the old value is kept and put
    // back after the loop.
    std::FILE *saved = DictBook::loadLog();
    DictBook::setLoadLog(stderr);
    int headwords = 0;
    int synonyms = 0;
    for (const QJsonValue &value : dictionaries) {
        const QJsonObject dictionary = value.toObject();
        const std::string ifo = dictionary.value(QStringLiteral("ifo")).toString().toStdString();
        DictBook book;
        ASSERT_TRUE(book.load(dir.filePath(QString::fromStdString(ifo)).toStdString(), true))
            << ifo;
        EXPECT_EQ(book.bookname(),
                  dictionary.value(QStringLiteral("bookname")).toString().toStdString());

        const QJsonArray keys = dictionary.value(QStringLiteral("headwords")).toArray();
        // Unequal sizes stop the test, because the keys are compared position by position below.
        ASSERT_EQ(book.index().size(), keys.size()) << ifo;
        headwords += keys.size();
        int failures = 0;
        auto check = [&](const std::string &what, const std::string &ours,
                         const std::string &theirs) {
            // The order of the two conditions makes failures rise on a mismatch only. The first 20
            // are printed; later ones still count and fail the check at the end of the dictionary.
            if (ours != theirs && ++failures <= 20) {
                ADD_FAILURE() << ifo << " " << what << "\n  engine:    " << ours
                              << "\n  reference: " << theirs;
            }
        };
        for (int32_t i = 0; i < book.index().size(); ++i) {
            check("key " + std::to_string(i), book.index().key(i),
                  keys[i].toString().toStdString());
        }

        const QJsonObject answers = dictionary.value(QStringLiteral("answers")).toObject();
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            const std::string word = it.key().toStdString();
            const QJsonObject expected = it.value().toObject();
            int32_t position = 0;
            int32_t suggestion = 0;
            // The look-up sets position even after a miss, and dictReferenceTestFound gets a copy
            // of it, so lookupSimilarWord below starts from the value set here.
            const bool exact = book.index().lookup(word.c_str(), position, suggestion);
            check("exact \"" + word + "\"", dictReferenceTestFound(book, exact, position),
                  dictReferenceTestExpected(expected.value(QStringLiteral("exact"))));
            // Where the exact look-up left the position, as the front end does.
            const bool similar =
                DictLei::lookupSimilarWord(book.index(), word, position, suggestion);
            check("case variant \"" + word + "\"", dictReferenceTestFound(book, similar, position),
                  dictReferenceTestExpected(expected.value(QStringLiteral("variant"))));
        }

        const QJsonObject named = dictionary.value(QStringLiteral("synonyms")).toObject();
        for (auto it = named.begin(); it != named.end(); ++it) {
            const std::string word = it.key().toStdString();
            std::string theirs;
            for (const QJsonValue &target : it.value().toArray()) {
                theirs += std::to_string(target.toInt()) + " ";
            }
            std::string ours;
            int32_t position = 0;
            const DictSynonyms *syn = book.synonyms();
            if (syn != nullptr && syn->lookup(word.c_str(), position)) {
                // The look-up may land inside a run of equal synonyms. Stepping back to its first
                // entry and then forward collects the targets in file order, as text such as "7 ".
                // Without a synonym list or a match the text stays empty.
                while (position > 0 && word == syn->key(position - 1)) {
                    --position;
                }
                for (; position < syn->size() && word == syn->key(position); ++position) {
                    ours += std::to_string(syn->indexPosition(position)) + " ";
                }
            }
            check("synonym \"" + word + "\"", ours, theirs);
            // Counts the words for which the reference names a target, so the total below shows
            // that there was something to compare.
            synonyms += theirs.empty() ? 0 : 1;
        }
        EXPECT_EQ(failures, 0) << ifo;
    }
    DictBook::setLoadLog(saved);
    // Every dictionary was compared: 21 + 8 + 2 + 2,200 headwords, 3 synonyms.
    EXPECT_EQ(headwords, 2231);
    EXPECT_EQ(synonyms, 3);
}
