/*
 * Checks the reading menu's lookup tables and the helpers around them: which level a key leads to,
 * which picture belongs to a value, how encoding names convert text, how a dictionary entry is cut
 * and which bookmark files mark a page. Most tests compare function results with fixed values. The
 * picture test compares compiled-in images with freshly drawn ones, and the encoding test uses the
 * system's iconv as its reference, with fixed bytes for the names iconv may not know.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <iconv.h>
#include <string>

#include "EngineStartup.h"
#include "KXEncodingCollection.h"
#include "ReadingBookmarks.h"
#include "ReadingMenuPictures.h"
#include "ReadingMenuTable.h"
#include "ReadingWindowGlobals.h"

namespace {

// What the system's iconv makes of text; false when it cannot.
bool readingMenuTableIconv(const char *from, const char *to, const std::string &text,
                           std::string &result) {
    // iconv_open takes the target encoding first, the reverse of this helper's own parameter
    // order. When it fails, result is left untouched.
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    // Eight bytes for each input byte, plus 32 so that short or empty text still has room for
    // shift sequences; iconv fails when the output is full.
    result.assign(text.size() * 8 + 32, '\0');
    char *in = const_cast<char *>(text.data());
    std::size_t inLeft = text.size();
    char *out = &result[0];
    std::size_t outLeft = result.size();
    // The second call, with no input, writes whatever brings a stateful encoding back to its
    // initial state. Without it the text could end in the middle of a shifted run. A count of 0 or
    // more is success; only -1 is failure.
    const bool ok =
        iconv(descriptor, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
        iconv(descriptor, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    // Cuts the buffer to the bytes written. After a failed conversion that is the part done so
    // far, so callers must look at the return value first.
    result.resize(out - result.data());
    iconv_close(descriptor);
    return ok;
}

// One character after the other of UTF-8 text.
std::vector<std::string> readingMenuTableCharacters(const std::string &text) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xE4 takes three bytes, 0xC3 two, an ASCII byte one. The
        // text is assumed to be valid UTF-8; continuation bytes are not checked.
        length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        chars.push_back(text.substr(i, length));
        i += length;
    }
    return chars;
}

// Converts bytes to UTF-8 with the engine's own converter. A missing encoding or converter comes
// back as a marker text, so the caller's comparison fails and prints the reason instead of using a
// null pointer.
std::string readingMenuTableConvert(const std::string &name, const std::string &bytes) {
    KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(name);
    if (info.isNull()) {
        return "<no encoding>";
    }
    KXSharedPtr<KXEncodingConverter> converter = info->createConverter();
    if (converter.isNull()) {
        return "<no converter>";
    }
    std::string result;
    converter->convertString(result, bytes);
    // Flushed after the whole input, so that a converter which holds something back can still add
    // it to the result.
    converter->flush(result);
    return result;
}

// One expected move: key pressed on level, with type as the kind of book open, leads to next. A
// next of -1 means that the level stays.
struct ReadingMenuTableStep {
    int level;
    int key;
    int type;
    int next;
};

} // namespace

// Where each key leads from each level, the way back, and where the
// picture of the level stands.
TEST(ReadingMenuTableTest, LevelByKeyAndBackAndPlacement) {
    // The same key can lead elsewhere by type: key 10 on level 0 opens 1, 17 or 16 for types 0, 1
    // and 2. Keys 3 and 4 walk rings in opposite directions, 7 to 8 to 9 and back to 7 with key 3,
    // 7 to 9 to 8 with key 4. Levels 13 and 14 form a ring of two, so both keys swap them.
    const ReadingMenuTableStep steps[] = {
        {0, 10, 0, 1},
        {2, 10, 0, 1},
        {25, 10, 0, 1},
        {0, 10, 1, 17},
        {0, 10, 2, 16},
        {2, 10, 2, 16},
        {1, 2, 0, 4},
        {1, 3, 0, 22},
        {16, 3, 2, 22},
        {17, 3, 1, 22},
        {4, 12, 0, 5},
        {4, 4, 0, 6},
        {4, 6, 0, 23},
        {4, 2, 0, 24},
        {5, 12, 0, 10},
        {5, 6, 0, 7},
        {5, 4, 0, 13},
        {5, 2, 0, 15},
        {7, 3, 0, 8},
        {8, 3, 0, 9},
        {9, 3, 0, 7},
        {7, 4, 0, 9},
        {9, 4, 0, 8},
        {8, 4, 0, 7},
        {10, 3, 0, 11},
        {11, 3, 0, 12},
        {12, 3, 0, 10},
        {10, 4, 0, 12},
        {12, 4, 0, 11},
        {11, 4, 0, 10},
        {13, 3, 0, 14},
        {14, 3, 0, 13},
        {13, 4, 0, 14},
        {14, 4, 0, 13},
        // Keys that act, or do nothing, keep the level.
        {1, 12, 0, -1},
        {0, 2, 0, -1},
        {1, 2, 1, -1},
        {16, 2, 1, -1},
        {17, 12, 1, -1},
        {22, 4, 0, -1},
        {18, 10, 0, -1},
        {3, 12, 0, -1},
        {15, 3, 0, -1},
        {25, 10, 1, -1},
    };
    for (const ReadingMenuTableStep &s : steps) {
        EXPECT_EQ(readingMenuNextLevel(s.level, s.key, s.type), s.next)
            << "level " << s.level << " key " << s.key << " type " << s.type;
    }
    // Key 11 only fills the field here, as readingMenuBackLevel takes no key. Level 22 is entered
    // from 1, 17 or 16, and the type decides which of them it returns to.
    const ReadingMenuTableStep backs[] = {
        {1, 11, 0, 0},   {3, 11, 0, 0},   {4, 11, 0, 1},   {5, 11, 0, 4},   {6, 11, 0, 4},
        {7, 11, 0, 5},   {15, 11, 0, 5},  {16, 11, 2, 0},  {17, 11, 1, 0},  {18, 11, 0, 0},
        {22, 11, 0, 1},  {22, 11, 1, 17}, {22, 11, 2, 16}, {23, 11, 0, 4},  {24, 11, 0, 4},
        {26, 11, 0, 25}, {0, 11, 0, -1},  {2, 11, 0, -1},  {25, 11, 0, -1},
    };
    for (const ReadingMenuTableStep &s : backs) {
        EXPECT_EQ(readingMenuBackLevel(s.level, s.type), s.next) << "back from " << s.level;
    }
    for (int level = 0; level < MenuLevelCount; ++level) {
        const bool side = level == 1 || (level >= 4 && level <= 17) || (level >= 22 && level <= 24);
        EXPECT_EQ(readingMenuIsSideLevel(level), side) << level;
    }
    // Every row's key has a band beside the panel, and no two rows of a
    // level and type share a key.
    for (const ReadingMenuRow &row : readingMenuRows()) {
        EXPECT_GE(readingMenuKeyBand(row.key), 0) << row.level << "/" << int(row.key);
        // Compares addresses, not contents: an equal row found elsewhere in the table fails too.
        // The lookup uses the lowest type in the row's bit mask, so a mask of 6 is looked up as
        // type 1.
        EXPECT_EQ(readingMenuRow(row.level, row.key, row.types & 1 ? 0 : (row.types & 2 ? 1 : 2)),
                  &row)
            << row.level << "/" << int(row.key);
    }
}

TEST(ReadingMenuTableTest, PictureEntriesOfValuesLanguagesAndStrips) {
    // Entries run against the value: size 40 and step 5 give the first picture, size 20 and step 0
    // the last of six. Size 26 and step 7 both give entry 1.
    EXPECT_EQ(readingMenuZoomEntryOfFontSize(40), 0);
    EXPECT_EQ(readingMenuZoomEntryOfFontSize(20), 5);
    EXPECT_EQ(readingMenuZoomEntryOfFontSize(26), 1);
    EXPECT_EQ(readingMenuZoomEntryOfStep(5), 0);
    EXPECT_EQ(readingMenuZoomEntryOfStep(0), 5);
    EXPECT_EQ(readingMenuZoomEntryOfStep(7), 1);
    EXPECT_EQ(readingMenuMarginEntry(62), 0);
    EXPECT_EQ(readingMenuMarginEntry(22), 2);
    EXPECT_EQ(readingMenuMarginEntry(30), 1);
    EXPECT_EQ(readingMenuLineSpacingEntry(100), 2);
    EXPECT_EQ(readingMenuLineSpacingEntry(120), 1);
    // 9 and 10 are both Russian, 1 is Chinese like 0, 30 Turkish, 45 English.
    EXPECT_EQ(languageImageFolders[readingMenuLanguageIndex(9)], ":/image/Russian");
    EXPECT_EQ(languageImageFolders[readingMenuLanguageIndex(10)], ":/image/Russian");
    EXPECT_EQ(languageImageFolders[readingMenuLanguageIndex(1)], ":/image/Simp_Chinese");
    EXPECT_EQ(languageImageFolders[readingMenuLanguageIndex(30)], ":/image/Turkey");
    EXPECT_EQ(languageImageFolders[readingMenuLanguageIndex(45)], ":/image/English_Uk");
    // One state is built up flag by flag, and each flag added wins over those already set: reflow
    // over zoom, a forward page over reflow, the user manual over all three.
    ReadingMenuStripState kit;
    kit.openType = 2;
    kit.kitZoom = 2;
    EXPECT_EQ(readingMenuStripEntry(kit), 18);
    kit.kitReflow = true;
    EXPECT_EQ(readingMenuStripEntry(kit), 21);
    kit.hasForwardPage = true;
    EXPECT_EQ(readingMenuStripEntry(kit), 0);
    kit.userManual = true;
    EXPECT_EQ(readingMenuStripEntry(kit), 19);
}

// Every picture a level, a value or the window names is compiled in and is
// the one the table draws.
TEST(ReadingMenuTableTest, EveryNamedPictureIsCompiledInAsDrawn) {
    // Called before any ":/image" path is opened, as the pictures are loaded from there below.
    ensureReadingMenuPictures();
    QStringList named;
    for (int level = 0; level < MenuLevelCount; ++level) {
        // An entry that starts with "/" is relative to a language folder, so it is checked in two
        // of them; the others are full paths already.
        if (menuImageTable[level].startsWith(QLatin1Char('/'))) {
            named << QStringLiteral(":/image/English_Uk") + menuImageTable[level]
                  << QStringLiteral(":/image/Russian") + menuImageTable[level];
        } else {
            named << menuImageTable[level];
        }
    }
    for (const QString *table : {zoomImageTable, busyIconImageTable}) {
        for (int i = 0; i < 6; ++i) {
            named << table[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        named << marginImageTable[i] << lineSpacingImageTable[i];
    }
    named << QStringLiteral(":/image/decodeset.png");
    for (const QString &path : named) {
        QImage compiled(path);
        // Stops the test here, since comparing a null image would say nothing about which picture
        // is missing.
        ASSERT_FALSE(compiled.isNull()) << path.toStdString();
        // mid(8) drops ":/image/", so ":/image/decodeset.png" is drawn as "decodeset.png" and a
        // language picture keeps its folder name.
        const QImage drawn = renderReadingMenuPicture(path.mid(8));
        // Images of different formats compare as unequal, so the loaded picture is brought to
        // 8-bit grey first.
        EXPECT_EQ(compiled.convertToFormat(QImage::Format_Grayscale8), drawn) << path.toStdString();
    }
    EXPECT_EQ(QImage(QStringLiteral(":/image/English_Uk/book_mainmenu2.png")).size(),
              QSize(150, 800));
    EXPECT_EQ(QImage(menuImageTable[0]).size(), QSize(20, 800));
    // Makes sure that the language folders hold pictures of their own and not copies of one.
    EXPECT_NE(QImage(QStringLiteral(":/image/English_Uk/book_mainmenu2.png")),
              QImage(QStringLiteral(":/image/Russian/book_mainmenu2.png")));
}

// Every encoding name a menu row gives a book converts: through iconv as
// iconv does, the Mac tables and HZ as python3's codecs read them.
TEST(ReadingMenuTableTest, EveryMenuEncodingNameConverts) {
    initEngineServices();
    const QStringList names = readingMenuEncodingNames();
    // Pins the number of names, so that a name lost from the menu is noticed even though the loop
    // would still pass.
    EXPECT_EQ(names.size(), 52);
    // Mixes characters of one, two and three bytes from several scripts, so that most encodings
    // can hold some and not others.
    const std::string pool = "Az \xC3\xA9\xC3\xB6\xC5\x82\xC4\x8D \xD0\x96\xD0\xB6\xD1\x97 "
                             "\xCE\xA9\xCF\x86 \xE4\xB8\xAD\xE6\x96\x87 \xED\x95\x9C "
                             "\xE2\x82\xAC\n";
    for (const QString &qname : names) {
        const std::string name = qname.toStdString();
        SCOPED_TRACE(name);
        // The menus' names are aliases; iconv knows the encodings by theirs.
        KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(name);
        ASSERT_FALSE(info.isNull());
        const std::string iconvName = info->name();
        std::string sample;
        // Keeps only the characters that survive the way into the encoding and back. One that
        // iconv cannot encode, or that returns changed, is left out, so the sample fits each
        // encoding without a list of its own.
        for (const std::string &ch : readingMenuTableCharacters(pool)) {
            std::string encoded;
            std::string decoded;
            if (readingMenuTableIconv("UTF-8", iconvName.c_str(), ch, encoded) &&
                readingMenuTableIconv(iconvName.c_str(), "UTF-8", encoded, decoded) &&
                decoded == ch) {
                sample += ch;
            }
        }
        std::string bytes;
        // Encodes the sample in one go and does not join the single results, because a stateful
        // encoding would otherwise carry shift sequences around each character.
        if (readingMenuTableIconv("UTF-8", iconvName.c_str(), sample, bytes) && !sample.empty()) {
            EXPECT_EQ(readingMenuTableConvert(name, bytes), sample);
        } else {
            // Reached when iconv does not know the encoding or no character survived. Only these
            // four names may end here, and the fixed bytes after the loop cover them.
            ASSERT_TRUE(name == "MacCroatian" || name == "MacGreek" || name == "MacRomanian" ||
                        name == "HZ");
        }
    }
    // The same six bytes go through all three tables, and the results tell them apart: 0xA9
    // becomes C5 A0 in MacCroatian but C2 A9 in the other two, while 0xE6 differs in all three.
    const std::string macBytes = "A\x80\xA9\xD0\xE6\xFF";
    EXPECT_EQ(readingMenuTableConvert("MacCroatian", macBytes),
              "\x41\xC3\x84\xC5\xA0\xC4\x90\xC4\x87\xCB\x87");
    EXPECT_EQ(readingMenuTableConvert("MacGreek", macBytes),
              "\x41\xC3\x84\xC2\xA9\xE2\x80\x93\xCF\x86\xC2\xAD");
    EXPECT_EQ(readingMenuTableConvert("MacRomanian", macBytes),
              "\x41\xC3\x84\xC2\xA9\xE2\x80\x93\xC3\x8A\xCB\x87");
    // In HZ "~{" opens a run of two-byte characters, "~}" closes it and "~~" is one plain tilde,
    // so VPND gives two characters and the rest reads " a~b".
    EXPECT_EQ(readingMenuTableConvert("HZ", "~{VPND~} a~~b"),
              "\xE4\xB8\xAD\xE6\x96\x87\x20\x61\x7E\x62");
}

// An empty entry falls back to the word itself. A longer one is cut to its first 120 characters
// plus six dots, which makes 126 again, the longest text kept whole.
TEST(ReadingMenuTableTest, DictionaryTextKeepsAt126AndCutsAt127) {
    const QString word = QStringLiteral("word");
    EXPECT_EQ(readingDictionaryText(word, QString()), word);
    const QString entry126(126, QLatin1Char('x'));
    EXPECT_EQ(readingDictionaryText(word, entry126), entry126);
    // The letters change at position 120, so a cut one character too early or too late would show.
    const QString entry127 = QString(120, QLatin1Char('y')) + QString(7, QLatin1Char('z'));
    EXPECT_EQ(readingDictionaryText(word, entry127),
              QString(120, QLatin1Char('y')) + QStringLiteral("......"));
}

// A bookmark file marks a page only when it is the book's own and its
// position ends in the page.
TEST(ReadingMenuTableTest, BookmarkFilesMarkOnlyTheirBooksOwnPage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes folder, book name, position, a number and sample text, a line each. The second line
    // is "novel.txt" in each file, whatever its name, so what ties a file to its book in these
    // checks is the file name. A failed open leaves only the lambda, not the test.
    const auto write = [&dir](const QString &name, const QByteArray &third) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dir.path().toUtf8() + "\nnovel.txt\n" + third + "\n20\nSome text\n");
    };
    write(QStringLiteral("novel.1.bmk"), "12,3,0,17");
    write(QStringLiteral("novella.1.bmk"), "12,3,0,7");
    write(QStringLiteral("novel.2.bmk.txt"), "12,3,0,7");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("novel.3.bmk")));
    bool opened = false;
    // Nothing here may mark page 7 of novel.txt: its own file ends in 17, which must not match as
    // a suffix, novella's 7 belongs to another book, "novel.2.bmk.txt" has the wrong ending and
    // "novel.3.bmk" is a folder.
    EXPECT_FALSE(readingBookmarkFileMarksPage(dir.path(), QStringLiteral("novel.txt"), 7, opened));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(readingBookmarkFileMarksPage(dir.path(), QStringLiteral("novel.txt"), 17, opened));
    // The book's extension plays no part and neither does case: "Novella.fb2" finds
    // "novella.1.bmk".
    EXPECT_TRUE(readingBookmarkFileMarksPage(dir.path(), QStringLiteral("Novella.fb2"), 7, opened));
    // A name without a "." is its own key; kit positions end in the page.
    write(QStringLiteral("manual.1.bmk"), "loc@x@@@@9");
    EXPECT_TRUE(readingBookmarkFileMarksPage(dir.path(), QStringLiteral("manual"), 9, opened));
    EXPECT_FALSE(readingBookmarkFileMarksPage(dir.path() + QStringLiteral("/none"),
                                              QStringLiteral("novel.txt"), 17, opened));
    // opened was true after the calls before, so the call must clear it for a folder that does not
    // exist. This is how a caller tells "no bookmark" from "no folder".
    EXPECT_FALSE(opened);
}
