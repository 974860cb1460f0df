/*
 * Checks the dictionary engine from the finished text a reader sees down to the raw bytes of its
 * index, data and synonym files. The upper tests ask DictLei for words on the shared fixture
 * folder and compare the whole shown string. The lower ones hand bytes straight to the parsers, or
 * write copies of the hand.* fixtures to a temporary folder and damage them there. A record
 * reaches DictLei::parseWordData as a four-byte count followed by typed fields, the form DictBook
 * delivers. Many expected numbers depend on the exact bytes of the fixtures, so a changed fixture
 * means changed numbers here.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>

#include "DictBook.h"
#include "DictData.h"
#include "DictIfo.h"
#include "DictIndex.h"
#include "DictLei.h"
#include "DictSynonyms.h"
#include "DictTestFiles.h"

namespace {

QString dictLeiTestFolder() {
    return dictTestSharedFixtures();
}

// Reads in binary, so NUL bytes and line ends arrive as stored. A file that cannot be opened gives
// an empty string rather than a failure here; the caller's own assertions have to show it.
std::string dictLeiTestFile(const std::string &name) {
    std::ifstream in(std::string(QUILLO_TEST_DATA "/dictionary/ec/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// WriteOnly truncates, so a test can write the same path again with shorter data and find no old
// tail. The ASSERT returns from this helper alone: the calling test runs on after a failed open.
void dictLeiTestWrite(const QString &path, const std::string &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// One record as the data reader delivers it: count, then the fields.
std::string dictLeiTestRecord(const std::string &fields) {
    // The count covers the fields but not its own four bytes, and it is copied in the machine's
    // byte order. For the three bytes "ma\0" it is 3 and the result is 7 bytes long.
    const uint32_t count = static_cast<uint32_t>(fields.size());
    return std::string(reinterpret_cast<const char *>(&count), 4) + fields;
}

} // namespace

TEST(DictLeiTest, LooksUpExactlyThenBySimilarWords) {
    DictLei dict(dictLeiTestFolder(), nullptr);
    ASSERT_EQ(dict.dictionaryCount(), 3);
    struct Case {
        const char *typed;
        const char *shown;
    };
    // A hit shows the headword as the index spells it, a newline and the records. A miss gives the
    // typed text back with no newline, so "xyz," returns with its comma.
    const Case cases[] = {
        // Exact, with every record of a run of equal keys.
        {"apple",
         "apple\na round fruit\na tree that bears apples\n(computing) a company name kept as a "
         "homograph\n"},
        {"Apple", "Apple\ncapitalised homograph after apple\n"},
        // Case variants: lower, upper-case first letter.
        {"BOX", "box\na container\n"},
        {"bonn", "Bonn\na city on the Rhine\n"},
        {"zEBRA", "Zebra\nan African animal\n"},
        // No case variant matches: the neighbours equal ignoring case do.
        {"mcdonald", "McDonald\na family name\n"},
        {"MCDONALD,", "McDonald\na family name\n"},
        // Suffix rules show the index's headword.
        {"walking", "walk\nto go on foot\n"},
        {"walked", "walk\nto go on foot\n"},
        {"boxes", "box\na container\n"},
        {"churches", "church\na building for worship\n"},
        {"carried", "carry\nto take from one place to another\n"},
        {"quickly", "quick\nfast\n"},
        {"making", "make\nto create\n"},
        {"taller", "tall\nof great height\n"},
        {"tallest", "tall\nof great height\n"},
        {"WALKS", "walk\nto go on foot\n"},
        // Candidates are lower-cased only after an upper-case suffix or a
        // capital first letter.
        {"Walks", "walk\nto go on foot\n"},
        {"wALKs", "wALKs"},
        // Cleaning: spaces, delimiters anywhere, apostrophes joined.
        {"  walk, ", "walk\nto go on foot\n"},
        {"\u201cbox.", "box\na container\n"},
        {"ice   cream", "ice cream\na frozen dessert\n"},
        // The apostrophe goes from the typed word, not from the index key.
        {"don't", "don't"},
        {"don\u2019t", "don\u2019t"},
        // Non-ASCII case variants.
        {"CAFÉ", "café\na small restaurant\n"},
        // No rule for doubled consonants; a miss returns the typed word.
        {"running", "running"},
        {"xyz,", "xyz,"},
        {"\u201crun\u201d", "\u201crun\u201d"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dict.lookupWord(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown))
            << c.typed;
    }
    // The preset value shows that an empty word leaves the caller's string alone; assigning an
    // empty result would fail here.
    QString destination = QStringLiteral("kept");
    dict.lookupForReader(QString(), destination);
    EXPECT_EQ(destination, QStringLiteral("kept"));
    dict.lookupForReader(QStringLiteral("run"), destination);
    EXPECT_EQ(destination, QStringLiteral("run\nto move fast\n"));
}

TEST(DictLeiTest, RendersTypedAndXdxfRecords) {
    DictLei dict(dictLeiTestFolder(), nullptr);
    struct Case {
        const char *typed;
        const char *shown;
    };
    // Types without a parser show a one-line notice, and the walk goes on behind it: "wordnet"
    // still shows the text that follows. "sound" leaves an empty line where its field stood. In
    // "cat" the less-than entity stays escaped, because the shown text is itself markup.
    const Case cases[] = {
        {"phonetic", "phonetic\n[<span foreground=\"blue\">fəˈnɛtɪk</span>]\nof speech sounds\n"},
        {"picture", "picture\n<span foreground=\"red\">[Missing Image]</span>\nan image\n"},
        {"sound", "sound\n\na noise\n"},
        {"wordnet", "wordnet\nWordNet data parsing plug-in is not found!\nafter the notice\n"},
        {"power", "power\nPowerWord data parsing plug-in is not found!\n"},
        {"wiki", "wiki\nWiki data parsing plug-in is not found!\n"},
        {"html", "html\nHTML data parsing plug-in is not found!\n"},
        {"yomi", "yomi\n[<span foreground=\"red\">よみ</span>]\nreading\n"},
        {"dog", "dog\n<b>[dɒg]</b> <span foreground=\"green\" style=\"italic\">n.</span> a "
                "<b>domestic</b> animal, see <span foreground=\"blue\" "
                "underline=\"single\">cat</span>\n"},
        {"cat", "cat\n<span>small</span> <span foreground=\"blue\">feline</span> <span "
                "foreground=\"violet\">the cat sat</span> 1 &lt; 2 x <span "
                "foreground=\"blue\">kitty</span>\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dict.lookupWord(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown))
            << c.typed;
    }
    // Replacements after the walk: whole tags only, however they follow
    // one another or are cut at the end.
    const struct {
        const char *text;
        const char *shown;
    } tags[] = {
        {"<t>a</t><br>b", "[a]\rb"},
        {"<", "<"},
        {"<t", "<t"},
        {"</t", "</t"},
        {"<br", "<br"},
        {"a<b>c</b>", "a<b>c</b>"},
        {"<<t>>", "<[>"},
        {"x<br><br>", "x\r\r"},
        {"<t><t></t>", "[[]"},
    };
    // Each text is the sole field of its record, so no newline follows it, unlike the two records
    // below that have bytes left after their first field. An opening t tag becomes "[", a closing
    // one "]" and br a carriage return. Where a t tag stands inside a second pair of angle
    // brackets, the outer pair belongs to no tag and stays.
    for (const auto &t : tags) {
        EXPECT_EQ(DictLei::parseWordData(dictLeiTestRecord("m" + std::string(t.text) + '\0')),
                  QString::fromLatin1(t.shown))
            << t.text;
    }
    // A zero type byte ends the walk.
    EXPECT_EQ(DictLei::parseWordData(dictLeiTestRecord(std::string("ma\0\0mb\0", 7))),
              QStringLiteral("a\n"));
    // A sized field whose length runs past the record stops the walk.
    EXPECT_EQ(DictLei::parseWordData(dictLeiTestRecord(std::string("ma\0W\0\0\1\0x", 10))),
              QStringLiteral("a\n"));
    // The records above are given with explicit lengths because they hold NULs; the size in the
    // second is big-endian, so 0, 0, 1, 0 is 256 with two bytes left. Here the count says 255 and
    // nothing follows: the string's real length has to bound the walk, and the result is empty.
    EXPECT_EQ(DictLei::parseWordData(std::string("\xff\0\0\0", 4)), QString());
}

TEST(DictLeiTest, WithoutDictionariesEveryWordComesBackUnchanged) {
    QTemporaryDir empty;
    DictLei dict(empty.path(), nullptr);
    EXPECT_EQ(dict.dictionaryCount(), 0);
    // The comma comes back too: the stripped form serves the search, not the answer.
    EXPECT_EQ(dict.lookupWord(QStringLiteral("Apple,")), QStringLiteral("Apple,"));
}

TEST(DictIfoTest, ReadsKeysAndVersions) {
    const std::string head = "StarDict's dict ifo file\nversion=";
    struct Case {
        std::string text;
        bool ok;
    };
    // The first text has no newline at its end and still passes, so the last key may run to the
    // end of the text. An offset width of 64 is refused for version 3.0.0 but does not matter for
    // 2.4.2. A synwordcount line must not pass for the wordcount, although it contains that name.
    const Case cases[] = {
        {head + "2.4.2\nwordcount=3\nidxfilesize=40\nbookname=B", true},
        {head + "2.4.2\r\nwordcount=3\r\nidxfilesize=40\r\nbookname=B\r\n", false},
        {head + "2.4.3\nwordcount=3\nidxfilesize=40\nbookname=B\n", false},
        {head + "3.0.0\nwordcount=3\nidxfilesize=40\nbookname=B\nidxoffsetbits=32\n", true},
        {head + "3.0.0\nwordcount=3\nidxfilesize=40\nbookname=B\nidxoffsetbits=64\n", false},
        {head + "2.4.2\nwordcount=3\nidxfilesize=40\nbookname=B\nidxoffsetbits=64\n", true},
        {head + "2.4.2\nsynwordcount=3\nidxfilesize=40\nbookname=B\n", false},
        {head + "2.4.2\nwordcount=3\nbookname=B\n", false},
        {"StarDict's treedict ifo file\nversion=2.4.2\nwordcount=3\ntdxfilesize=4\nbookname=B\n",
         false},
    };
    for (const Case &c : cases) {
        DictIfoRecord record;
        EXPECT_EQ(parseDictIfo(record, c.text, "t.ifo", false), c.ok) << c.text;
    }
    DictIfoRecord record;
    // synwordcount stands before wordcount, so a plain search for the shorter name would find 5
    // instead of 12. The number in " 12x" is read past the leading space and up to the first
    // non-digit. Break tags become newlines in either letter case, but the form with a slash
    // stays.
    ASSERT_TRUE(parseDictIfo(record,
                             head + "2.4.2\nbookname=Name\nsynwordcount=5\nwordcount= 12x\n"
                                    "idxfilesize=99\ndescription=a<BR>b<bR>c<br/>d\n"
                                    "sametypesequence=tm\ndicttype=wordnet",
                             "x.ifo", false));
    EXPECT_EQ(record.wordcount, 12);
    EXPECT_EQ(record.synwordcount, 5);
    EXPECT_EQ(record.idxfilesize, 99);
    EXPECT_EQ(record.bookname, "Name");
    EXPECT_EQ(record.description, "a\nb\nc<br/>d");
    EXPECT_EQ(record.sametypesequence, "tm");
    EXPECT_EQ(record.dicttype, "wordnet");
    DictIfoRecord tree;
    // With the last argument true, the treedict heading that the table above sees refused is
    // accepted, and the size comes from tdxfilesize.
    EXPECT_TRUE(parseDictIfo(
        tree, "StarDict's treedict ifo file\nversion=2.4.2\nwordcount=3\ntdxfilesize=4\nbookname=B",
        "t.ifo", true));
    EXPECT_EQ(tree.idxfilesize, 4);
}

TEST(DictIndexTest, OrdersAndFindsKeys) {
    struct Case {
        const char *a;
        const char *b;
        int sign;
    };
    // Keys compare without ASCII case first and by bytes to settle a tie: "Apple" precedes "apply"
    // because e precedes y, and precedes "apple" because the capital is the smaller byte. Folding
    // goes to lower case, since "_" (0x5f) sorts before "z" (0x7a) but would sort after "Z"
    // (0x5a). Bytes count as unsigned, which puts "é", starting with 0xc3, after "z".
    const Case order[] = {{"apple", "Apple", 1}, {"Apple", "apply", -1}, {"Zebra", "apple", 1},
                          {"_x", "zebra", -1},   {"a", "ab", -1},        {"é", "z", 1}};
    for (const Case &c : order) {
        // Only the sign of the result matters, so it is reduced to -1, 0 or 1.
        const int r = dictIndexCompare(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
    }
    DictIndex index;
    const std::string idx = dictLeiTestFile("hand.idx");
    ASSERT_TRUE(index.parse(idx, 21));
    // The bisection needs sorted keys. Equal neighbours are allowed, because a headword may have
    // several entries in a row.
    for (int32_t i = 1; i < index.size(); ++i) {
        EXPECT_LE(dictIndexCompare(index.key(i - 1), index.key(i)), 0) << index.key(i);
    }
    int32_t position = 0;
    int32_t suggestion = 0;
    ASSERT_TRUE(index.lookup("apple", position, suggestion));
    // Besides counting, the call moves position to the first entry of the run, so it has to come
    // before the run's records are read through position. "Apple" is a key of its own and does not
    // count among the three.
    EXPECT_EQ(index.countEqualEntries(position), 3);
    EXPECT_STREQ(index.key(position), "apple");
    // Past the last key there is no entry to point at, so position gets the special value. After a
    // miss inside the index it names the entry before which the word would stand: "boy" falls
    // between "box" and "café".
    EXPECT_FALSE(index.lookup("zzz", position, suggestion));
    EXPECT_EQ(position, DictIndex::kNoPosition);
    EXPECT_FALSE(index.lookup("boy", position, suggestion));
    EXPECT_STREQ(index.key(position), "café");
    // The suggestion walks back while the entries share as long a prefix:
    // box and Bonn both share "bo".
    EXPECT_STREQ(index.key(suggestion), "Bonn");
    // Damaged indexes: counts beyond the bytes, a cut entry, bytes left over.
    EXPECT_FALSE(index.parse(idx, 22));
    EXPECT_FALSE(index.parse(idx, 20));
    EXPECT_FALSE(index.parse(idx.substr(0, idx.size() - 3), 21));
    EXPECT_FALSE(index.parse(idx, 2000000000));
    // This entry is whole in form: a key, its terminator and eight bytes for offset and size. The
    // 300-byte key alone makes it unacceptable.
    EXPECT_FALSE(index.parse(std::string(300, 'a') + std::string(9, '\0'), 1));
}

TEST(DictDataTest, DictzipRangesEqualThePlainData) {
    const std::string plain = dictLeiTestFile("hand.dict");
    DictData dz;
    ASSERT_TRUE(dz.open(QUILLO_TEST_DATA "/dictionary/ec/hand.dict.dz"));
    ASSERT_EQ(dz.length(), plain.size());
    // The ranges are laid around a chunk length of 64: {60, 10} and {63, 2} cross a border, {64,
    // 64} is exactly the second chunk. {n, 0} asks for nothing at the very end and must succeed
    // with an empty string.
    const uint32_t n = static_cast<uint32_t>(plain.size());
    // Inside a chunk, across chunks, at chunk ends, the last byte, all.
    const uint32_t ranges[][2] = {{3, 10},    {60, 10},  {0, 64}, {64, 64}, {63, 2},
                                  {n - 1, 1}, {10, 200}, {0, n},  {n, 0}};
    for (const auto &r : ranges) {
        std::string out;
        ASSERT_TRUE(dz.read(r[0], r[1], out)) << r[0];
        EXPECT_EQ(out, plain.substr(r[0], r[1])) << r[0] << "+" << r[1];
    }
    // Read into one buffer, each range replacing what the one before left,
    // a longer one before a shorter.
    std::string reused;
    // {0, n} fills the buffer with the whole text just before {n, 0}, which has to leave it empty.
    for (const auto &r : ranges) {
        ASSERT_TRUE(dz.read(r[0], r[1], reused)) << r[0];
        EXPECT_EQ(reused, plain.substr(r[0], r[1])) << r[0] << "+" << r[1];
    }
    std::string out = "untouched";
    // The range ends one byte past the data. It is refused whole, not shortened to the last byte,
    // and the caller's string keeps its value.
    EXPECT_FALSE(dz.read(n - 1, 2, out));
    EXPECT_EQ(out, "untouched");
}

TEST(DictDataTest, DamagedDictzipFailsOnlyWhatItTouches) {
    QTemporaryDir dir;
    const std::string good = dictLeiTestFile("hand.dict.dz");
    const std::string plain = dictLeiTestFile("hand.dict");
    // The first chunk's bytes start after the 10-byte header, the extra
    // field's length and the extra field itself.
    const std::size_t extra = static_cast<unsigned char>(good[10]) | (good[11] << 8);
    std::string damaged = good;
    // A first byte of 0xff announces a deflate block of the reserved type 3, so inflating this
    // chunk fails instead of yielding wrong text. The header and the later chunks keep their
    // bytes.
    for (std::size_t i = 12 + extra; i < 12 + extra + 8; ++i) {
        damaged[i] = static_cast<char>(0xff);
    }
    const QString path = dir.filePath(QStringLiteral("d.dict.dz"));
    dictLeiTestWrite(path, damaged);
    DictData dz;
    // Opening must succeed despite the damage: the header is intact, and a bad chunk shows when it
    // is read.
    ASSERT_TRUE(dz.open(path.toStdString()));
    std::string out;
    EXPECT_FALSE(dz.read(0, 4, out));
    // Bytes 70 to 89 lie beyond the first chunk. Reading them after the failed call also shows
    // that a failure leaves the reader usable.
    ASSERT_TRUE(dz.read(70, 20, out));
    EXPECT_EQ(out, plain.substr(70, 20));
    // Bytes 60 to 69 start in the damaged chunk and end in the next; one bad chunk fails the whole
    // range.
    EXPECT_FALSE(dz.read(60, 10, out));

    // Headers that must not open: no dictzip field, a chunk length over
    // 58315, chunk sizes beyond the file, a cut file.
    std::string noExtra = good;
    // Byte 3 holds the gzip flags; with none set, no extra field is announced.
    noExtra[3] = 0;
    std::string longChunks = good;
    // In the extra field two id bytes, a two-byte length and a two-byte version come before the
    // chunk length, hence offset 6. Both bytes at 0xff make 65535.
    longChunks[12 + 6] = static_cast<char>(0xff);
    longChunks[12 + 7] = static_cast<char>(0xff);
    std::string bigChunk = good;
    // The chunk sizes start at offset 10 of the extra field, two bytes each, low byte first. 0x7f
    // in the high byte makes the first chunk at least 32512 bytes long.
    bigChunk[12 + 10 + 1] = static_cast<char>(0x7f);
    // The cut at 20 bytes falls inside the extra field, the one at 5 inside the fixed ten-byte
    // header.
    const std::string headers[] = {noExtra, longChunks, bigChunk, good.substr(0, 20),
                                   good.substr(0, 5)};
    for (const std::string &bytes : headers) {
        dictLeiTestWrite(path, bytes);
        DictData bad;
        EXPECT_FALSE(bad.open(path.toStdString()));
    }
}

TEST(DictBookTest, RebuildsRecordsFromTheTypeSequence) {
    struct Case {
        std::string types;
        std::string stored;
        bool ok;
        std::string fields;
    };
    // With a type sequence the stored data leaves out the type bytes and the end mark of the last
    // field: the terminator of a text, the size of a sized type. For "tm" the 7 bytes "ph\0mean"
    // gain two type bytes and a NUL and make 10; for "mW" the trailing "bin" gains the size 3.
    // Earlier fields keep their own marks, so a missing NUL, a size of 9 with two bytes left, or a
    // size cut after two bytes is refused.
    const Case cases[] = {
        {"m", "text", true, std::string("mtext\0", 6)},
        {"tm", std::string("ph\0mean", 7), true, std::string("tph\0mmean\0", 10)},
        {"Wm", std::string("\0\0\0\2abx", 7), true, std::string("W\0\0\0\2abmx\0", 10)},
        {"mW", std::string("a\0bin", 5), true, std::string("ma\0W\0\0\0\3bin", 11)},
        {"tm", "no terminator", false, ""},
        {"Wm",
         std::string("\0\0\0\x09"
                     "ab",
                     6),
         false, ""},
        {"Wm", std::string("\0\0", 2), false, ""},
    };
    for (const Case &c : cases) {
        std::string fields = "before";
        EXPECT_EQ(DictBook::rebuildRecord(c.types, c.stored, fields), c.ok) << c.types;
        // What a refused record leaves in the output string is not settled here.
        if (c.ok) {
            EXPECT_EQ(fields, c.fields) << c.types;
        }
    }
}

TEST(DictBookTest, LoadsItsFilesAndRefusesDamagedOnes) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("b."));
    const std::string ifo = dictLeiTestFile("hand.ifo");
    dictLeiTestWrite(base + "ifo", ifo);
    dictLeiTestWrite(base + "idx", dictLeiTestFile("hand.idx"));
    dictLeiTestWrite(base + "dict", dictLeiTestFile("hand.dict"));
    {
        DictBook book;
        ASSERT_TRUE(book.load((base + "ifo").toStdString()));
        EXPECT_EQ(book.bookname(), "hand test");
        std::string record;
        int32_t position = 0;
        int32_t suggestion = 0;
        ASSERT_TRUE(book.index().lookup("box", position, suggestion));
        ASSERT_TRUE(book.record(position, record));
        // The first four bytes are the count. The type byte, the 11 characters of the text and its
        // terminator make the other 13.
        EXPECT_EQ(record.substr(4), std::string("ma container\0", 13));
        EXPECT_FALSE(book.record(book.index().size(), record));
    }
    // An index whose record points past the data fails that record alone.
    std::string idx = dictLeiTestFile("hand.idx");
    // The index ends with the last entry's size, high byte first, so this sets the size's low
    // byte: the entry now claims at least 127 bytes.
    idx[idx.size() - 1] = static_cast<char>(0x7f);
    dictLeiTestWrite(base + "idx", idx);
    {
        DictBook book;
        // The load accepts this index, as its entries are still well formed; the range fails when
        // the record is read.
        ASSERT_TRUE(book.load((base + "ifo").toStdString()));
        std::string record;
        EXPECT_FALSE(book.record(book.index().size() - 1, record));
        EXPECT_TRUE(book.record(0, record));
    }
    // A cut index or a missing data file fails the load.
    dictLeiTestWrite(base + "idx", idx.substr(0, idx.size() - 1));
    EXPECT_FALSE(DictBook().load((base + "ifo").toStdString()));
    // The good index goes back first, so that the missing data file is the sole reason for the
    // refusal.
    dictLeiTestWrite(base + "idx", dictLeiTestFile("hand.idx"));
    QFile::remove(base + "dict");
    EXPECT_FALSE(DictBook().load((base + "ifo").toStdString()));
}

TEST(DictLeiTest, EveryHeadwordOfTheFixturesFindsItself) {
    DictLei dict(dictLeiTestFolder(), nullptr);
    const char *const books[] = {"hand.ifo", "typed.ifo", "xdxf.ifo"};
    int headwords = 0;
    for (const char *name : books) {
        DictBook book;
        ASSERT_TRUE(book.load((dictLeiTestFolder() + "/" + name).toStdString())) << name;
        for (int32_t i = 0; i < book.index().size(); ++i) {
            const QString key = QString::fromUtf8(book.index().key(i));
            // Cleaning would change these keys before the look-up.
            if (key != DictLei::stripDelimiters(key)) {
                // A key skipped here is not counted either, so the total below is one less than
                // the 31 entries of the three indexes.
                continue;
            }
            // The newline matters: a miss gives the bare key back, which would pass a test for the
            // key alone.
            EXPECT_TRUE(dict.lookupWord(key).startsWith(key + QLatin1Char('\n')))
                << name << " " << i;
            std::string record;
            EXPECT_TRUE(book.record(i, record)) << name << " " << i;
            ++headwords;
        }
    }
    EXPECT_EQ(headwords, 30); // every key but "don't"
}

TEST(DictBookTest, LoadsSynonymsAndRefusesDamagedOnes) {
    DictBook book;
    ASSERT_TRUE(book.load((dictLeiTestFolder() + "/hand.ifo").toStdString()));
    ASSERT_NE(book.synonyms(), nullptr);
    EXPECT_EQ(book.synonyms()->size(), 3);
    int32_t position = 0;
    ASSERT_TRUE(book.synonyms()->lookup("stroll", position));
    EXPECT_STREQ(book.index().key(book.synonyms()->indexPosition(position)), "walk");
    // A headword is not a synonym: this list answers for other words, such as "stroll", and leads
    // from them into the index.
    EXPECT_FALSE(book.synonyms()->lookup("walk", position));

    const std::string syn = dictLeiTestFile("hand.syn");
    struct Case {
        std::string bytes;
        long count;
        bool ok;
        int32_t firstTarget; // the index entry the first synonym names
    };
    // An entry is a word, its terminator and a four-byte index position, high byte first. With an
    // index of 20 entries, 0x14 is one past the end and becomes -1 without failing the file, while
    // 0x13 is the last entry, 19. The count has to fit the bytes exactly: 4 asks for more than
    // there is, 2 leaves some over.
    const Case cases[] = {
        {syn, 3, true, 7}, // Container: box
        {syn, 4, false, 0},
        {syn, 2, false, 0},
        {syn.substr(0, syn.size() - 1), 3, false, 0},
        // Entry 20 of 20 is no entry: that synonym names none.
        {std::string("a\0\0\0\0\x14", 6), 1, true, -1},
        {std::string("a\0\0\0\0\x13", 6), 1, true, 19},
        {syn, 1000000000, false, 0},
    };
    for (const Case &c : cases) {
        DictSynonyms synonyms;
        ASSERT_EQ(synonyms.parse(c.bytes, c.count, 20), c.ok) << c.count;
        if (c.ok) {
            EXPECT_EQ(synonyms.indexPosition(0), c.firstTarget) << c.count;
        }
    }

    // A damaged .syn fails the load; a missing one leaves no synonyms.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("s."));
    dictLeiTestWrite(base + "ifo", dictLeiTestFile("hand.ifo"));
    dictLeiTestWrite(base + "idx", dictLeiTestFile("hand.idx"));
    dictLeiTestWrite(base + "dict", dictLeiTestFile("hand.dict"));
    DictBook without;
    // This load has to come before the .syn file is written below.
    ASSERT_TRUE(without.load((base + "ifo").toStdString()));
    EXPECT_EQ(without.synonyms(), nullptr);
    // Two bytes fewer cut into the last entry's four-byte position.
    dictLeiTestWrite(base + "syn", syn.substr(0, syn.size() - 2));
    EXPECT_FALSE(DictBook().load((base + "ifo").toStdString()));
}
