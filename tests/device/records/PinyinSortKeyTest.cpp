/*
 * Checks the sort keys that put Chinese and Latin names into one pinyin order, and the folder
 * listings built on that order. Keys are tested from the inside out: the syllable of a single
 * character code, the key of a name, then the order of whole lists. One case sorts every level-one
 * GB2312 character, taking the characters from glibc's converter so that the expected order does
 * not come from the code under test. The last parts cover lookups by position in a listing, which
 * change the process's working directory, and a broken character at a name's end.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <iconv.h>

#include <algorithm>
#include <random>

#include "FileListMemory.h"
#include "PinyinSortKey.h"
#include "RecordsTestRoot.h"

namespace {

// The list is taken by value because the sort works in place, so the caller's list keeps its
// order. With whole set the entire path is compared, otherwise the part after the last slash.
QStringList pinyinTestSorted(QStringList names, bool whole = false) {
    QStringList positions;
    if (whole) {
        PinyinSortKey::sortListByPinyin(names, positions);
    } else {
        PinyinSortKey::sortFileListByPinyin(names, positions);
    }
    return names;
}

// The text of a GB2312 code through glibc's own converter.
QString pinyinTestGlibc(iconv_t converter, int code) {
    // A code is zone times 100 plus position, and each half is offset by 0xA0: 1601 becomes the
    // bytes 0xB0 0xA1.
    char in[2] = {static_cast<char>(code / 100 + 0xA0), static_cast<char>(code % 100 + 0xA0)};
    // The zero fill ends the converted text, since iconv writes no terminator.
    char out[8] = {};
    char *inPointer = in;
    char *outPointer = out;
    size_t inLeft = 2;
    size_t outLeft = sizeof out;
    const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    // A code without a character gives an empty string, which the caller uses to skip it.
    return result == static_cast<size_t>(-1) ? QString() : QString::fromUtf8(out);
}

} // namespace

// Many rows are neighbours on either side of a syllable change (1602 A, 1603 AI; 1615 AI, 1616
// AN), where a bound off by one would show. Codes without a syllable, negative ones included, give
// "?".
TEST(PinyinSortKey, SyllablesOfTheTable) {
    struct Case {
        int code;
        const char *syllable;
    };
    const Case cases[] = {
        {1601, "A"},   {1602, "A"},   {1603, "AI"},   {1615, "AI"},   {1616, "AN"},  {1624, "AN"},
        {1625, "ANG"}, {1628, "AO"},  {1636, "AO"},   {1637, "BA"},   {1654, "BA"},  {1833, "CA"},
        {2274, "E"},   {2286, "E"},   {2288, "ER"},   {2294, "ER"},   {2301, "ER"},  {3411, "LU"},
        {3444, "LU"},  {3451, "LUE"}, {3452, "LUE"},  {3711, "NU"},   {3714, "NU"},  {3716, "NUE"},
        {3717, "NUE"}, {3722, "O"},   {4313, "SHUI"}, {4316, "SHUI"}, {5120, "YO"},  {5290, "ZHA"},
        {5309, "ZHA"}, {5566, "ZU"},  {5573, "ZU"},   {5574, "ZUAN"}, {5576, "ZUI"}, {5580, "ZUN"},
        {5582, "ZUO"}, {5589, "ZUO"}, {5601, "CHU"},  {5603, "WU"},   {5604, "GAI"}, {5605, "NIAN"},
        {5606, "SA"},  {5607, "PI"},  {8790, "YAN"},  {8791, "XI"},   {8792, "QIU"}, {8793, "HAN"},
        {8794, "ZHA"}, {1600, "?"},   {5590, "?"},    {5594, "?"},    {5600, "?"},   {5695, "?"},
        {8795, "?"},   {101, "?"},    {-1, "?"},
    };
    for (const Case &c : cases) {
        EXPECT_STREQ(c.syllable, PinyinSortKey::pinyinSyllableOf(c.code)) << c.code;
    }
}

TEST(PinyinSortKey, KeysOfNames) {
    struct Case {
        const char *name;
        const char *key;
    };
    // Syllables are written in capitals and Latin letters folded to small ones, so a Chinese name
    // and its Latin spelling get different keys. A character that GBK lacks becomes "?", and one
    // without a syllable, such as a title mark, keeps its two GBK bytes.
    const Case cases[] = {
        {"中文.txt", "ZHONGWEN.txt"},
        {"ZHONG.txt", "zhong.txt"},
        {"阿爸", "ABA"},
        {"a阿", "aA"},
        {"한a", "?a"},
        {"《书》", "\xA1\xB6SHU\xA1\xB7"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QByteArray(c.key), PinyinSortKey::keyOfName(QString::fromUtf8(c.name))) << c.name;
    }
    // A trail byte below 0xA1 stays as an ordinary character; a lone
    // high byte is dropped; the key holds at most 255 bytes.
    EXPECT_EQ(QByteArray("a"), PinyinSortKey::makePinyinKey(QByteArray("\xB0"
                                                                       "a")));
    EXPECT_EQ(QByteArray("x"), PinyinSortKey::makePinyinKey(QByteArray("\x90x")));
    // Each character gives the five bytes of ZHONG, so 100 of them would need 500; the key stops
    // at 255, here after 51 whole syllables.
    EXPECT_EQ(255, PinyinSortKey::keyOfName(QString(100, QChar(0x4E2D))).size());
    EXPECT_EQ(QByteArray(255, 'a'), PinyinSortKey::keyOfName(QString(300, QLatin1Char('A'))));
    // An ASCII key ends at a zero character, as a GBK one does.
    EXPECT_EQ(QByteArray("ab"), PinyinSortKey::keyOfName(QString::fromLatin1("aB\0cd", 5)));
}

TEST(PinyinSortKey, NameOrders) {
    struct Case {
        QStringList names;
        QStringList sorted;
        bool whole;
    };
    // The end of a key ranks after digits and capitals but before small letters: "ab1" comes
    // before "ab", yet "ab" before "abc", and "x/" stands where an empty key would. Bytes above
    // 0x7F come last, so the name in title marks follows "zz". Names with equal keys, like "Apple"
    // and "apple", keep their order here.
    const Case cases[] = {
        {{"apple.txt", "中文.txt"}, {"中文.txt", "apple.txt"}, false},
        {{"Apple", "apple"}, {"Apple", "apple"}, false},
        {{"apple", "Apple"}, {"apple", "Apple"}, false},
        {{"b.txt", "ZHONG.txt", "阿.txt", "1.txt"},
         {"1.txt", "阿.txt", "b.txt", "ZHONG.txt"},
         false},
        {{"ab", "ab1"}, {"ab1", "ab"}, false},
        {{"abc", "ab"}, {"ab", "abc"}, false},
        {{"阿", "阿爸"}, {"阿爸", "阿"}, false},
        {{"ab", "a阿"}, {"a阿", "ab"}, false},
        {{"《书》", "zz", "中"}, {"中", "zz", "《书》"}, false},
        {{"b", "x/", "1", "阿"}, {"1", "阿", "x/", "b"}, false},
        {{"/mmc/a.txt", "/flash/b.txt"}, {"/mmc/a.txt", "/flash/b.txt"}, false},
        {{"/mmc/a.txt", "/flash/b.txt"}, {"/flash/b.txt", "/mmc/a.txt"}, true},
        {{}, {}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.sorted, pinyinTestSorted(c.names, c.whole)) << c.names.join(',').toStdString();
    }
    QStringList names{"b", "a", "c"};
    QStringList positions{"stale"};
    PinyinSortKey::sortFileListByPinyin(names, positions);
    // Each position is the index the name had before the sort: "a" came from 1, "b" from 0. The
    // stale content is replaced, not added to.
    EXPECT_EQ((QStringList{"1", "0", "2"}), positions);
    // Equal keys: the former positions compared as text, 10 before 2.
    QStringList same{"x", "y", "same", "z", "w", "v", "u", "t", "s", "r", "same"};
    PinyinSortKey::sortFileListByPinyin(same, positions);
    // The two equal names stood at 2 and 10, and as text "10" is less than "2", so the later one
    // comes out first.
    EXPECT_EQ(QStringLiteral("10"), positions.at(positions.indexOf("2") - 1));
}

TEST(PinyinSortKey, LevelOneCharactersSortIntoCodeOrder) {
    QStringList inCodeOrder;
    iconv_t converter = iconv_open("UTF-8", "GB2312");
    ASSERT_NE(reinterpret_cast<iconv_t>(-1), converter);
    // These 40 zones of 94 positions make 3760 codes; the five from 5590 to 5594 hold no
    // character, which leaves the 3755 expected below.
    for (int zone = 16; zone <= 55; ++zone) {
        for (int position = 1; position <= 94; ++position) {
            const QString text = pinyinTestGlibc(converter, zone * 100 + position);
            if (!text.isEmpty()) {
                // As file names: the "." keeps a syllable before its longer
                // neighbours (A.txt before AI.txt).
                inCodeOrder << text + QStringLiteral(".txt");
            }
        }
    }
    iconv_close(converter);
    ASSERT_EQ(3755, inCodeOrder.size());
    QStringList shuffled = inCodeOrder;
    // A fixed seed gives the same random numbers in every run, so a failure can be repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(19));
    const QStringList sorted = pinyinTestSorted(shuffled);
    for (int i = 0; i < sorted.size(); ++i) {
        // Keys are compared instead of names because many characters share a syllable, and their
        // order among themselves depends on the shuffle.
        ASSERT_EQ(PinyinSortKey::keyOfName(inCodeOrder.at(i)),
                  PinyinSortKey::keyOfName(sorted.at(i)))
            << i;
        ASSERT_NE(QByteArray("?"), PinyinSortKey::keyOfName(sorted.at(i))) << i;
    }
}

TEST(FileListMemory, PositionsOfAPinyinOrderedListing) {
    RecordsTestRoot root;
    const QString folder = root.card("/list");
    for (const char *sub : {"书", "a", "old.bmk"}) {
        QDir().mkpath(folder + "/" + QString::fromUtf8(sub));
    }
    for (const char *file : {"b.txt", "阿.txt", "x.bmk", "y.BMK", ".profile"}) {
        RecordsTestRoot::write(folder + "/" + QString::fromUtf8(file), "x");
    }
    for (const char *file : {"1.txt", "2.txt", "3.txt", ".hidden", "note.bmk"}) {
        RecordsTestRoot::write(folder + "/a/" + file, "x");
    }
    QDir().mkpath(folder + "/a/inner");
    // Folders come before files, each group in pinyin order: 书 has the key SHU, whose capitals
    // rank before "a". Hidden names and those ending in ".bmk" are left out, folders too, but
    // "y.BMK" stays because the ending minds case.
    EXPECT_EQ((QStringList{folder + "/书", folder + "/a", folder + "/阿.txt", folder + "/b.txt",
                           folder + "/y.BMK"}),
              FileListMemory::folderListing(folder));
    FileListMemory memory;
    // The answer is 1 for a folder, 0 for a file and -1 for a position outside the five entries.
    EXPECT_EQ(1, memory.JudgeIfFilePath(folder, 0));
    EXPECT_EQ(0, memory.JudgeIfFilePath(folder, 2));
    EXPECT_EQ(-1, memory.JudgeIfFilePath(folder, 5));
    EXPECT_EQ(-1, memory.JudgeIfFilePath(folder, -1));
    EXPECT_EQ(QStringLiteral("a"), memory.SearchFilesNameFromMemory(folder, 1));
    EXPECT_EQ(QStringLiteral("b.txt"), memory.SearchFilesNameFromMemory(folder, 3));
    // A position past the end gives the text "0", not an empty string.
    EXPECT_EQ(QStringLiteral("0"), memory.SearchFilesNameFromMemory(folder, 9));

    // Entering a folder changes the working directory of the whole process, so the old one is kept
    // to be put back.
    const QString saved = QDir::currentPath();
    int count = -7;
    // Position 2 is a file, so nothing is entered and count keeps its -7, yet slot 3 has already
    // taken the folder's path.
    EXPECT_EQ(QString(), memory.ReadFilePathFromMemory(folder, 2, 3, count));
    EXPECT_EQ(-7, count);
    EXPECT_EQ(folder, memory.pathInSlot(3));
    EXPECT_EQ(folder + "/a", memory.ReadFilePathFromMemory(folder, 1, 4, count));
    // The count does not follow the listing's rules, which would leave out .hidden and note.bmk
    // and come to 4.
    EXPECT_EQ(5, count);
    // Canonical paths are compared because the test root may itself be reached through a link.
    EXPECT_EQ(QDir(folder + "/a").canonicalPath(), QDir::current().canonicalPath());
    QDir::setCurrent(saved);
    // The number of slots is itself the first index out of range, and both calls answer it with an
    // empty string.
    EXPECT_EQ(QString(),
              memory.ReadFilePathFromMemory(folder, 1, FileListMemory::PathMemorySlots, count));
    EXPECT_EQ(QString(), memory.pathInSlot(FileListMemory::PathMemorySlots));
}

// A name ending in half a surrogate pair is keyed on its own: the half must
// not reach the next name's first character, whose key then begins with "?"
// and would put 阿.txt (key A.txt) before @.txt.
TEST(PinyinSortKey, HalfAPairEndsItsOwnNameOnly) {
    const QString half = QString::fromUtf8("甲") + QChar(0xD800);
    EXPECT_EQ(QByteArray("JIA"), PinyinSortKey::keyOfName(half));
    const QStringList sorted =
        pinyinTestSorted({half, QString::fromUtf8("阿.txt"), QStringLiteral("@.txt")});
    EXPECT_EQ((QStringList{QStringLiteral("@.txt"), QString::fromUtf8("阿.txt"), half}), sorted);
}
