/*
 * Tests the pinyin engine without any widget: letters and paging keys go in through handleKey(),
 * chosen characters through getLianXiang(), and candidate pages and unhandled keys come back as
 * signals. The fixture records both signals, and the checks mostly look at the latest page. One
 * test compares the engine's pages with those of a separate Python reader of the data, and the
 * last one runs engines on damaged copies of the tables.
 */
#include "PinYinIM.h"

#include "EinkTestSupport.h"
#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextCodec>

#include <vector>

namespace {

// One page the engine sent.
struct PinYinIMTestPage {
    int first;
    // Counts the whole list, while page holds just the entries on show.
    int total;
    // The room on the page, 8 on the first and 7 on later ones; a last page can hold fewer entries
    // than this.
    int pageSize;
    QString title;
    QStringList page;
};

// An engine with its pages and handed-back keys recorded.
class PinYinIMTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The page arrives as a reference, so the record stores a copy that later pages cannot
        // change.
        QObject::connect(
            &engine, &PinYinIM::sendCandidate,
            [this](qint32 first, qint32 total, qint32 size, QString title, QStringList &page) {
                pages.push_back({first, total, size, title, page});
            });
        QObject::connect(&engine, &PinYinIM::unhandleKey,
                         [this](int key) { handedBack.push_back(key); });
    }

    // One page is sent per letter, also when nothing matches, so typing "ai" adds two records.
    void typeLetters(const char *letters) {
        for (const char *c = letters; *c != 0; ++c) {
            engine.handleKey(*c, false);
        }
    }

    // Every page of the list on show, from the first: Forward until nothing
    // more is sent.
    std::vector<PinYinIMTestPage> allPages(bool assoc) {
        std::vector<PinYinIMTestPage> out = {pages.back()};
        for (;;) {
            const size_t before = pages.size();
            engine.handleKey(Qt::Key_Forward, assoc);
            if (pages.size() == before) {
                return out;
            }
            out.push_back(pages.back());
        }
    }

    PinYinIM engine;
    std::vector<PinYinIMTestPage> pages;
    std::vector<int> handedBack;
};

// Builds a line in the reader's format: kind, key, first, total and the page's characters run
// together. An empty page leaves a space at the end, which is why the comparison trims both sides.
QString pinyinTestLine(char kind, const QString &key, const PinYinIMTestPage &p) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QLatin1Char(kind))
        .arg(key)
        .arg(p.first)
        .arg(p.total)
        .arg(p.page.join(QString()));
}

} // namespace

TEST_F(PinYinIMTest, LettersFindTheirSyllableOrTheFirstThatBeginsWithThem) {
    struct Case {
        const char *typed;
        const char *sameAs; // the syllable whose list shows, or null for none
    } cases[] = {{"zh", "zha"}, {"lo", "long"},  {"zho", "zhong"}, {"zhuang", "zhuang"},
                 {"a", "a"},    {"xx", nullptr}, {"i", nullptr},   {"v", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        PinYinIM reference;
        QByteArray letters(c.sameAs != nullptr ? c.sameAs : "");
        // The expected count comes from a second engine asked for the full syllable, so the test
        // carries no numbers that depend on the table.
        const int expected = c.sameAs != nullptr ? reference.searchPinyin(letters) : 0;
        // Letters pile up between rows otherwise: "lo" typed after "zh" would be looked up as
        // "zhlo".
        engine.letters.clear();
        pages.clear();
        typeLetters(c.typed);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.back().total, expected);
        EXPECT_EQ(pages.back().title, QLatin1String(c.typed))
            << "the letters stay, also without a match";
        EXPECT_EQ(pages.back().first, 0);
        EXPECT_EQ(pages.back().pageSize, 8);
        if (c.sameAs != nullptr) {
            // Equal counts could come from two different lists; the same start shows that it is
            // the same list.
            EXPECT_EQ(engine.listStart, reference.listStart);
            EXPECT_EQ(pages.back().page.size(), qMin(expected, 8));
        } else {
            EXPECT_TRUE(pages.back().page.isEmpty());
        }
    }
    // A seventh letter is ignored.
    engine.letters.clear();
    typeLetters("zhuangx");
    EXPECT_EQ(engine.letters, QByteArray("zhuang"));
}

TEST_F(PinYinIMTest, PagesBackAndForwardAtBothEnds) {
    typeLetters("ai");
    const int total = pages.back().total;
    ASSERT_GT(total, 15) << "ai has three pages at least";
    engine.handleKey(Qt::Key_Back, false);
    // The two records are those of the letters "a" and "i", so Back added none.
    EXPECT_EQ(pages.size(), 2u) << "nothing before the first page";
    engine.handleKey(Qt::Key_Forward, false);
    EXPECT_EQ(pages.back().first, 8);
    EXPECT_EQ(pages.back().pageSize, 7);
    engine.handleKey(Qt::Key_Forward, false);
    EXPECT_EQ(pages.back().first, 15);
    engine.handleKey(Qt::Key_Back, false);
    EXPECT_EQ(pages.back().first, 8);
    engine.handleKey(Qt::Key_Back, false);
    EXPECT_EQ(pages.back().first, 0);
    // Returning to the first page has to restore the global page size from 7 to 8.
    EXPECT_EQ(CandidatePageSize, 8);
    const std::vector<PinYinIMTestPage> all = allPages(false);
    const size_t sent = pages.size();
    engine.handleKey(Qt::Key_Forward, false);
    EXPECT_EQ(pages.size(), sent) << "nothing after the last page";
    // Pages must join without gap or overlap: each one starts at the number of entries seen before
    // it, and together they make up the total.
    int seen = 0;
    for (const PinYinIMTestPage &p : all) {
        EXPECT_EQ(p.first, seen);
        seen += p.page.size();
    }
    EXPECT_EQ(seen, total);
}

// From "zh", the first Backspace leaves "z" and the second leaves nothing but still sends an empty
// page, so the display is cleared. The third finds no letter and is handed back for the line to
// handle.
TEST_F(PinYinIMTest, BackspaceDropsLettersAndHandsBackTheRest) {
    typeLetters("zh");
    engine.handleKey(Qt::Key_Backspace, false);
    EXPECT_EQ(pages.back().title, QStringLiteral("z"));
    PinYinIM reference;
    QByteArray z("z");
    EXPECT_EQ(pages.back().total, reference.searchPinyin(z));
    engine.handleKey(Qt::Key_Backspace, false);
    EXPECT_TRUE(pages.back().title.isEmpty());
    EXPECT_EQ(pages.back().total, 0);
    EXPECT_TRUE(handedBack.empty());
    engine.handleKey(Qt::Key_Backspace, false);
    typeLetters("a");
    // With associations on show, Backspace is handed back even though the letter "a" is there to
    // drop. Space is handed back as well.
    engine.handleKey(Qt::Key_Backspace, true); // associations on show
    engine.handleKey(Qt::Key_Space, false);
    EXPECT_EQ(handedBack, (std::vector<int>{Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Space}));
}

TEST_F(PinYinIMTest, AChosenCharacterBringsItsAssociations) {
    engine.getLianXiang(QStringLiteral("中"));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().title, QStringLiteral("联想"));
    EXPECT_GT(pages.back().total, 0);
    EXPECT_EQ(pages.back().page.size(), qMin(pages.back().total, 8));
    EXPECT_TRUE(engine.letters.isEmpty());
    // A character without associations (no two-character word starts with
    // it) ends the association state.
    for (const QString &lonely : {QStringLiteral("丌"), QStringLiteral("x"), QString()}) {
        engine.getLianXiang(lonely);
        // An empty page is sent instead of nothing, since a receiver would otherwise keep showing
        // the previous associations.
        EXPECT_TRUE(pages.back().title.isEmpty()) << lonely.toStdString();
        EXPECT_EQ(pages.back().total, 0);
        EXPECT_TRUE(pages.back().page.isEmpty());
    }
}

// Needs python3 on the machine that runs the test. The reader prints one line per page, and the
// engine has to produce the same lines in the same order.
TEST_F(PinYinIMTest, EveryPageEqualsAnIndependentReaderOfTheFiles) {
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral(QUILLO_SOURCE_DIR "/tests/device/dialogs/input/pinyin_reader.py"),
                  QStringLiteral(QUILLO_SOURCE_DIR "/data") + QStringLiteral("/im")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList expected = QString::fromUtf8(reader.readAllStandardOutput())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Guards against a reader that exits normally but prints little or nothing, which would make
    // the comparison prove almost nothing.
    ASSERT_GT(expected.size(), 5000);

    QStringList seen;
    QString last;
    for (const QString &line : expected) {
        const QStringList fields = line.split(QLatin1Char(' '));
        const QString key = fields.at(1);
        // A key with several pages has several lines in a row, but allPages() collects them in one
        // go. So the key is run at its first line and skipped for the rest, which works because
        // its lines stand together.
        if (fields.at(0) + key == last) {
            continue;
        }
        last = fields.at(0) + key;
        pages.clear();
        if (fields.at(0) == QLatin1String("P")) {
            engine.letters.clear();
            typeLetters(key.toLatin1().constData());
            for (const PinYinIMTestPage &p : allPages(false)) {
                seen << pinyinTestLine('P', key, p);
            }
        } else {
            engine.getLianXiang(key);
            for (const PinYinIMTestPage &p : allPages(true)) {
                seen << pinyinTestLine('A', key, p);
            }
        }
    }
    // Checked before the loop, which indexes both lists with the same number.
    ASSERT_EQ(seen.size(), expected.size());
    for (int i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen.at(i).trimmed(), expected.at(i).trimmed()) << "line " << i;
    }
}

// Damages one table at a time and checks that the part resting on the intact tables still works: a
// broken letter table leaves associations usable, and the other way round.
TEST(PinYinIMDamageTest, ADamagedOrMissingTableGivesNoCandidates) {
    const auto readAll = [](const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray table = readAll(QStringLiteral(":/image/pinyin.mb"));
    const QByteArray index = readAll(QStringLiteral(":/image/lianxiang.idx"));
    const QByteArray data = readAll(QStringLiteral(":/image/lianxiang.bin"));
    QByteArray farOffset = table;
    farOffset[8] = char(0xFF);
    farOffset[9] = char(0xFF);
    QByteArray farIndex = index;
    farIndex[0] = char(0xFF);
    farIndex[1] = char(0xFF);
    // Entries are two bytes, low byte first, so F0 FF reads as 65520. The final entry is left as
    // it is.
    for (int i = 0; i < index.size() / 2 - 1; ++i) {
        farIndex[2 * i] = char(0xF0);
        farIndex[2 * i + 1] = char(0xFF);
    }
    // The last record claims more characters than the file holds.
    QByteArray longRecords = data;
    const int lastRecord = index.size() / 2 - 2;
    // The casts to uchar keep bytes above 127 from turning negative where char is signed, which
    // would spoil the joined value. Bytes 34 12 in hex give 0x1234, or 4660.
    const int lastOffset = uchar(index[2 * lastRecord]) | (uchar(index[2 * lastRecord + 1]) << 8);
    // A record starts with its character in two GBK bytes, and the count follows them, hence the
    // offset of 2.
    longRecords[lastOffset + 2] = char(126);
    // Taken from the undamaged data, because the associations must be asked for exactly the
    // character whose record was changed.
    const QString lastKey = QTextCodec::codecForName("GBK")->toUnicode(data.mid(lastOffset, 2));
    struct Case {
        const char *what;
        QByteArray table, index, data; // a null array: no file
        QString chosen;                // the character whose associations are asked
        bool letters, associations;    // which still give candidates
    } cases[] = {
        {"no files", QByteArray(), QByteArray(), QByteArray(), QStringLiteral("中"), false, false},
        {"records cut off", table.left(100), index, data, QStringLiteral("中"), false, true},
        {"a list far outside", farOffset, index, data, QStringLiteral("中"), false, true},
        {"lists cut off", table.left(table.size() - 40), index, data, QStringLiteral("中"), true,
         true},
        {"no association index", table, QByteArray(), data, QStringLiteral("中"), true, false},
        {"index outside the records", table, farIndex, data, QStringLiteral("中"), true, false},
        {"a record longer than the file", table, index, longRecords, lastKey, true, false},
        {"associations cut off", table, index, data.left(10), QStringLiteral("中"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QString::fromStdString(ScratchFolder::make("pinyin-damage"));
        // Clears leftovers first; a file from an earlier row would otherwise stand in for one that
        // this row leaves out.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::pair<const char *, const QByteArray *> files[] = {
            {"/pinyin.mb", &c.table}, {"/lianxiang.idx", &c.index}, {"/lianxiang.bin", &c.data}};
        for (const auto &file : files) {
            if (!file.second->isNull()) {
                // The file object ends with this block, which closes the file and writes out its
                // buffer before the engine below reads the folder.
                QFile out(folder + QLatin1String(file.first));
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(*file.second);
            }
        }
        PinYinIM engine(folder, nullptr);
        int shown = 0;
        QObject::connect(
            &engine, &PinYinIM::sendCandidate,
            [&shown](qint32, qint32, qint32, QString, QStringList &page) { shown = page.size(); });
        engine.handleKey('a', false);
        EXPECT_EQ(shown > 0, c.letters);
        engine.getLianXiang(c.chosen);
        EXPECT_EQ(shown > 0, c.associations);
        // No result is checked here: paging on through damaged lists just has to come to an end
        // without crashing.
        for (int i = 0; i < 20; ++i) {
            engine.handleKey(Qt::Key_Forward, true);
        }
        QDir(folder).removeRecursively();
    }
}
