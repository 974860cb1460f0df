#include <gtest/gtest.h>

#include <stdlib.h>
#include <zlib.h>

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../core/filesystem/KXTestFSManager.h"
#include "../GuiTestSupport.h"
#include "CharWidthTable.h"
#include "KXCharWidthCache.h"
#include "PlantedFifo.h"

namespace {

using WidthFileBytes = std::vector<char>;

WidthFileBytes readWidthFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return WidthFileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWidthFile(const std::string &path, const WidthFileBytes &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// The checksum of the file's layout made again over its bytes, as anyone
// can: zlib's CRC-32 of everything after its own field.
void resealWidthFile(WidthFileBytes &bytes) {
    const std::uint32_t checksum = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef *>(bytes.data() + 16), bytes.size() - 16));
    std::memcpy(&bytes[12], &checksum, sizeof checksum);
}

std::uint32_t widthFileWord(const WidthFileBytes &bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, &bytes[at], sizeof word);
    return word;
}

void setWidthFileWord(WidthFileBytes &bytes, std::size_t at, std::int32_t value) {
    std::memcpy(&bytes[at], &value, sizeof value);
}

// Where the fields of a width file lie, by its layout: a 32-byte header
// (magic, byte order, checksum, then the key's bytes and the counts of
// entries, fonts and words), the key padded to four bytes, the entries
// (place and width, four bytes each), each font (its description's length
// and bytes, then descent, height, weight, italic and pixel size), each word
// (its font's place, its length and bytes, then its width).
struct WidthFileFields {
    std::vector<std::size_t> entryWidths;
    std::vector<std::size_t> fontFacts; // of each font, its descent
    std::vector<std::size_t> wordWidths;
};

WidthFileFields widthFileFields(const WidthFileBytes &bytes) {
    WidthFileFields fields;
    const std::uint32_t keyBytes = widthFileWord(bytes, 16);
    std::size_t at = 32 + ((keyBytes + 3) & ~3u);
    for (std::uint32_t i = 0; i < widthFileWord(bytes, 20); ++i, at += 8) {
        fields.entryWidths.push_back(at + 4);
    }
    for (std::uint32_t i = 0; i < widthFileWord(bytes, 24); ++i) {
        at += 4 + widthFileWord(bytes, at);
        fields.fontFacts.push_back(at);
        at += 20;
    }
    for (std::uint32_t i = 0; i < widthFileWord(bytes, 28); ++i) {
        at += 4;
        at += 4 + widthFileWord(bytes, at);
        fields.wordWidths.push_back(at);
        at += 4;
    }
    EXPECT_EQ(at, bytes.size());
    return fields;
}

class KXCharWidthCacheTest : public testing::Test {
protected:
    KXCharWidthCacheTest() : mySavedFolder(KXCharWidthCache::folder()) {
        ensureGuiApplication();
        installTestFSManager();
        std::string pattern = (std::filesystem::temp_directory_path() / "widths-XXXXXX").string();
        EXPECT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
        KXCharWidthCache::setFolder(myFolder + "/engine/widths");
    }
    ~KXCharWidthCacheTest() override {
        KXCharWidthCache::setFolder(mySavedFolder);
        std::filesystem::remove_all(myFolder);
    }

    static std::int32_t advance(const std::string &family, int row, char16_t c) {
        QFont font(QString::fromStdString(family));
        font.setPixelSize(KXCharWidthTables::ROW_SIZES[row]);
        return QFontMetrics(font).horizontalAdvance(QChar(c));
    }

    // A start of the engine with the tables of font measured in family.
    static void startRun(int font, const std::string &family) {
        CharWidthTable = KXCharWidthTables();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(measureCharWidths(font, family));
        testing::internal::GetCapturedStdout();
    }

    // The entries a new cache of family sets in an empty row.
    static std::vector<std::int32_t> cachedRow(const std::string &family, int row) {
        std::vector<std::int32_t> entries(KXCharWidthTables::COLUMN_COUNT,
                                          KXCharWidthTables::UNMEASURED);
        KXCharWidthCache(family).fillRow(row, entries.data());
        return entries;
    }

    // A file holding the widths of 'A' and 'W' at row 4 of DejaVu Sans.
    std::string writeSample() const {
        KXCharWidthCache cache("DejaVu Sans");
        cache.add(4, KXCharWidthTables::column(u'A'), 11);
        cache.add(4, KXCharWidthTables::column(u'W'), 23);
        cache.write();
        return cache.filePath();
    }

    std::string myFolder;

private:
    std::string mySavedFolder;
};

TEST_F(KXCharWidthCacheTest, KeepsTheWidthsOfOneFamilyAtTheirRows) {
    const std::string path = writeSample();
    ASSERT_EQ(path, myFolder + "/engine/widths/widths.cache");
    const std::vector<std::int32_t> row = cachedRow("DejaVu Sans", 4);
    EXPECT_EQ(row[KXCharWidthTables::column(u'A')], 11);
    EXPECT_EQ(row[KXCharWidthTables::column(u'W')], 23);
    EXPECT_EQ(row[KXCharWidthTables::column(u'B')], KXCharWidthTables::UNMEASURED);
    // Another row and another family (one of a name as long) hold nothing
    // of them.
    for (const std::vector<std::int32_t> &other :
         {cachedRow("DejaVu Sans", 3), cachedRow("DejaVu Serif", 4), cachedRow("DejaVu Sanz", 4)}) {
        for (const std::int32_t entry : other) {
            ASSERT_EQ(entry, KXCharWidthTables::UNMEASURED);
        }
    }
    // A width added to what was read keeps those read.
    KXCharWidthCache more("DejaVu Sans");
    more.add(4, KXCharWidthTables::column(u'B'), 12);
    more.write();
    EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')], 11);
    EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'B')], 12);
}

TEST_F(KXCharWidthCacheTest, KeepsFontFactsAndWordWidthsWithTheWidths) {
    const KXCharWidthTables::FontFacts facts{4, 23, 75, 1, 20};
    std::string path;
    {
        KXCharWidthCache cache("DejaVu Sans");
        cache.addWordWidth("Serif,20", "lost", 9); // of a font without facts: not kept
        cache.addFontFacts("Serif,20", facts);
        cache.addWordWidth("Serif,20", "word", 41);
        cache.write();
        path = cache.filePath();
    }
    {
        KXCharWidthCache cache("DejaVu Sans");
        KXCharWidthTables::FontFacts read{};
        ASSERT_TRUE(cache.fontFacts("Serif,20", read));
        EXPECT_EQ(std::memcmp(&read, &facts, sizeof facts), 0);
        int width = 0;
        EXPECT_TRUE(cache.wordWidth("Serif,20", "word", width));
        EXPECT_EQ(width, 41);
        EXPECT_FALSE(cache.wordWidth("Serif,20", "lost", width));
        EXPECT_FALSE(cache.wordWidth("Serif,21", "word", width));
        EXPECT_FALSE(cache.fontFacts("Serif,21", read));
        EXPECT_FALSE(KXCharWidthCache("DejaVu Serif").fontFacts("Serif,20", read));
    }
    // The last word's length made to run past the end, with a checksum to
    // match: nothing of the file is taken.
    WidthFileBytes bytes = readWidthFile(path);
    ASSERT_GE(bytes.size(), 48u);
    const std::uint32_t length = 200;
    std::memcpy(&bytes[bytes.size() - 12], &length, sizeof length);
    const std::uint32_t checksum = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef *>(bytes.data() + 16), bytes.size() - 16));
    std::memcpy(&bytes[12], &checksum, sizeof checksum);
    writeWidthFile(path, bytes);
    KXCharWidthTables::FontFacts read{};
    EXPECT_FALSE(KXCharWidthCache("DejaVu Sans").fontFacts("Serif,20", read));
}

TEST_F(KXCharWidthCacheTest, TakesNoDamagedFileAndWritesItAnew) {
    const std::string path = writeSample();
    const WidthFileBytes good = readWidthFile(path);
    ASSERT_GT(good.size(), 40u);
    struct Case {
        const char *what;
        std::function<void(WidthFileBytes &)> spoil;
    };
    const Case cases[] = {
        {"cut short", [](WidthFileBytes &b) { b.resize(b.size() - 8); }},
        {"a byte more", [](WidthFileBytes &b) { b.push_back(0); }},
        {"too short for a header", [](WidthFileBytes &b) { b.resize(10); }},
        {"another magic", [](WidthFileBytes &b) { b[7] = '9'; }},
        {"a width changed", [](WidthFileBytes &b) { b[b.size() - 1] ^= 0x10; }},
        {"the key changed", [](WidthFileBytes &b) { b[40] ^= 0x01; }},
        {"a wrong checksum", [](WidthFileBytes &b) { b[12] ^= 0x01; }},
        {"empty", [](WidthFileBytes &b) { b.clear(); }},
    };
    for (const Case &c : cases) {
        WidthFileBytes bytes = good;
        c.spoil(bytes);
        writeWidthFile(path, bytes);
        const unsigned long taken = KXCharWidthCache::takenCount();
        EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')],
                  KXCharWidthTables::UNMEASURED)
            << c.what;
        EXPECT_EQ(KXCharWidthCache::takenCount(), taken) << c.what;
        // A run that measures again writes a whole file of its own widths.
        KXCharWidthCache cache("DejaVu Sans");
        cache.add(4, KXCharWidthTables::column(u'Z'), 10);
        cache.write();
        EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'Z')], 10) << c.what;
    }
    // Nothing but the file is left in the folder: no temporaries.
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(myFolder + "/engine/widths")) {
        EXPECT_EQ(entry.path().filename(), "widths.cache");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(KXCharWidthCacheTest, CachesNothingWithoutAFolderOrKnownFonts) {
    KXCharWidthCache::setFolder(std::string());
    EXPECT_TRUE(KXCharWidthCache("DejaVu Sans").filePath().empty());
    // A folder whose parents are missing is not made.
    KXCharWidthCache::setFolder(myFolder + "/no/such/engine/widths");
    writeSample();
    EXPECT_FALSE(std::filesystem::exists(myFolder + "/no"));
}

// Through the tables the programs install: a second reading of the same
// family takes every width the first measured from the file, and they are
// the widths the font metrics give.
TEST_F(KXCharWidthCacheTest, TablesReadTheMeasuredWidthsBackFromTheFile) {
    const std::u16string text =
        u"Hamlet, Prince of Denmark: \u00e9t\u00e9 \u2014 \u201cyes\u201d \u0416\u03b1";
    const std::string family = "Liberation Serif";
    std::vector<std::int32_t> measured;
    for (int pass = 0; pass < 2; ++pass) {
        CharWidthTable = KXCharWidthTables();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(measureCharWidths(1, family));
        testing::internal::GetCapturedStdout();
        const unsigned long taken = KXCharWidthCache::takenCount();
        std::vector<std::int32_t> widths;
        for (const int row : {4, 1}) {
            for (const char16_t c : text) {
                widths.push_back(CharWidthTable.width(1, row, c));
                EXPECT_EQ(widths.back(), advance(family, row, c)) << int(c) << " row " << row;
            }
        }
        if (pass == 0) {
            measured = widths;
            saveCharWidthTables();
            EXPECT_TRUE(std::filesystem::exists(myFolder + "/engine/widths/widths.cache"));
        } else {
            EXPECT_EQ(widths, measured);
            EXPECT_GE(KXCharWidthCache::takenCount() - taken, 20u);
        }
    }
}

// The check of a file measures a size whose own font the run has not
// opened in a font of the size that loads no hinting: under the hinting the
// device's font configuration fixes, that gives the widths the size's own
// font gives. A file a first start wrote is then taken back at every size
// in every family of the device's faces (and "msyh", which books open in):
// were the check to measure otherwise, every start would drop its file.
TEST_F(KXCharWidthCacheTest, EveryDeviceFamilyIsTakenBackAtEverySize) {
    const std::u16string text = u"Whan that Aprille, \u00e9t\u00e9 \u2014 WAVE mmm iii 0123";
    const std::string path = myFolder + "/engine/widths/widths.cache";
    for (const std::string family :
         {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Liberation Sans", "Liberation Serif",
          "Liberation Mono", "msyh"}) {
        for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
            std::filesystem::remove(path);
            unsigned long taken = 0;
            for (int pass = 0; pass < 2; ++pass) {
                CharWidthTable = KXCharWidthTables();
                testing::internal::CaptureStdout();
                ASSERT_TRUE(measureCharWidths(4, family));
                testing::internal::GetCapturedStdout();
                taken = KXCharWidthCache::takenCount();
                for (const char16_t c : text) {
                    EXPECT_EQ(CharWidthTable.width(4, row, c), advance(family, row, c))
                        << family << " row " << row << " pass " << pass << " " << int(c);
                }
                saveCharWidthTables();
            }
            EXPECT_GE(KXCharWidthCache::takenCount() - taken, 20u)
                << family << " row " << row << ": the file a first start wrote was dropped";
        }
    }
}

// A file whose checksum was made again over widths a measurement could give
// but the face does not (every character 1 pixel wide, which overprints the
// lines, or 4 ems, which sets a word a line) is dropped whole at the start
// that reads it: the tables the programs install give the widths the font
// metrics give, none taken from the file, and the file written then holds
// those widths.
TEST_F(KXCharWidthCacheTest, DropsAFileOfWidthsTheFaceDoesNotGive) {
    const std::u16string text =
        u"Whan that Aprille with his shoures soote, \u00e9t\u00e9 \u2014 WAVE";
    const std::string family = "DejaVu Sans";
    const int rows[] = {4, 1};
    const auto measure = [&](bool save) {
        CharWidthTable = KXCharWidthTables();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(measureCharWidths(2, family));
        testing::internal::GetCapturedStdout();
        std::vector<std::int32_t> widths;
        for (const int row : rows) {
            for (const char16_t c : text) {
                widths.push_back(CharWidthTable.width(2, row, c));
            }
        }
        if (save) {
            saveCharWidthTables();
        }
        return widths;
    };
    std::vector<std::int32_t> faces;
    for (const int row : rows) {
        for (const char16_t c : text) {
            faces.push_back(advance(family, row, c));
        }
    }
    ASSERT_EQ(measure(true), faces);
    const std::string path = myFolder + "/engine/widths/widths.cache";
    const WidthFileBytes good = readWidthFile(path);
    const WidthFileFields fields = widthFileFields(good);
    ASSERT_GE(fields.entryWidths.size(), 20u);

    struct Case {
        const char *what;
        std::function<std::int32_t(int row, std::int32_t width)> poison;
    };
    const Case cases[] = {
        {"every character 1 pixel wide", [](int, std::int32_t) { return 1; }},
        {"every character 4 ems wide",
         [](int row, std::int32_t) { return 4 * KXCharWidthTables::ROW_SIZES[row]; }},
        {"every character a pixel wider", [](int, std::int32_t width) { return width + 1; }},
    };
    for (const Case &c : cases) {
        WidthFileBytes bytes = good;
        for (const std::size_t at : fields.entryWidths) {
            const std::uint32_t place = widthFileWord(bytes, at - 4);
            const std::int32_t width = static_cast<std::int32_t>(widthFileWord(bytes, at));
            if (width > 0) {
                setWidthFileWord(bytes, at,
                                 c.poison(int(place / KXCharWidthTables::COLUMN_COUNT), width));
            }
        }
        resealWidthFile(bytes);
        writeWidthFile(path, bytes);
        ASSERT_EQ(cachedRow(family, 4)[KXCharWidthTables::column(u'W')],
                  c.poison(4, advance(family, 4, u'W')))
            << c.what << ": the poisoned file is one the layout's checks take";
        const unsigned long taken = KXCharWidthCache::takenCount();
        EXPECT_EQ(measure(true), faces) << c.what;
        EXPECT_EQ(KXCharWidthCache::takenCount(), taken) << c.what;
        EXPECT_EQ(cachedRow(family, 4)[KXCharWidthTables::column(u'W')], advance(family, 4, u'W'))
            << c.what << ": the file was not written anew";
    }
    // The file written anew is taken again.
    const unsigned long taken = KXCharWidthCache::takenCount();
    EXPECT_EQ(measure(false), faces);
    EXPECT_GE(KXCharWidthCache::takenCount() - taken, 20u);
}

// A row is checked when the run first reads it, not when the file is read:
// a file whose widths of one size are poisoned (every one a pixel wider,
// the checksum made again) still gives a run of another size that size's
// widths and the facts of a font at it, and is dropped, the poisoned row
// measured as its face gives it, at the first reading of that row. Before
// anything of the file is taken, a row is checked: the facts of a font at a
// poisoned size are not taken either.
TEST_F(KXCharWidthCacheTest, ChecksEachRowWhenTheRunFirstReadsIt) {
    const std::u16string text = u"Whan that Aprille with his shoures soote WAVE";
    const std::string family = "DejaVu Serif";
    const int font = 3;
    const int savedBookFont = BookFontIndex;
    BookFontIndex = font;
    const auto start = [&] { startRun(font, family); };
    const auto read = [&](int row) {
        std::vector<std::int32_t> widths;
        for (const char16_t c : text) {
            widths.push_back(CharWidthTable.width(font, row, c));
        }
        return widths;
    };
    const auto faces = [&](int row) {
        std::vector<std::int32_t> widths;
        for (const char16_t c : text) {
            widths.push_back(advance(family, row, c));
        }
        return widths;
    };
    // A first start measures two sizes and keeps a font's facts at one.
    const KXCharWidthTables::FontFacts kept{6, 29, 50, 0, KXCharWidthTables::ROW_SIZES[4]};
    start();
    ASSERT_EQ(read(4), faces(4));
    ASSERT_EQ(read(1), faces(1));
    CharWidthTable.keepFontFacts("Serif,24", kept);
    saveCharWidthTables();
    const std::string path = myFolder + "/engine/widths/widths.cache";
    const WidthFileBytes good = readWidthFile(path);
    const WidthFileFields fields = widthFileFields(good);

    struct Case {
        const char *what;
        std::vector<int> poisoned;
        bool firstTaken; // the widths of row 4 and the facts at its size
    };
    const Case cases[] = {
        {"the other size poisoned", {1}, true},
        {"the size read first poisoned", {4}, false},
        {"both sizes poisoned", {4, 1}, false},
    };
    for (const Case &c : cases) {
        WidthFileBytes bytes = good;
        for (const std::size_t at : fields.entryWidths) {
            const int row = int(widthFileWord(bytes, at - 4) / KXCharWidthTables::COLUMN_COUNT);
            const std::int32_t width = static_cast<std::int32_t>(widthFileWord(bytes, at));
            if (width > 0 &&
                std::find(c.poisoned.begin(), c.poisoned.end(), row) != c.poisoned.end()) {
                setWidthFileWord(bytes, at, width + 1);
            }
        }
        resealWidthFile(bytes);
        writeWidthFile(path, bytes);
        start();
        KXCharWidthTables::FontFacts facts{};
        EXPECT_EQ(CharWidthTable.findFontFacts("Serif,24", facts), c.firstTaken) << c.what;
        const unsigned long taken = KXCharWidthCache::takenCount();
        EXPECT_EQ(read(4), faces(4)) << c.what;
        EXPECT_EQ(KXCharWidthCache::takenCount() > taken, c.firstTaken) << c.what;
        const unsigned long takenBefore = KXCharWidthCache::takenCount();
        EXPECT_EQ(read(1), faces(1)) << c.what;
        EXPECT_EQ(KXCharWidthCache::takenCount(), takenBefore) << c.what;
        saveCharWidthTables();
        EXPECT_EQ(cachedRow(family, 1)[KXCharWidthTables::column(u'W')], advance(family, 1, u'W'))
            << c.what << ": the file was not written anew";
    }
    BookFontIndex = savedBookFont;
}

// A file found wrong is written anew at the run's save even when the run
// measured nothing after the drop: left on the flash, every later start
// would read it, check it and drop it again, and one that took its other
// sizes unchecked would set them wrong.
TEST_F(KXCharWidthCacheTest, AFileFoundWrongIsWrittenAnewThoughNothingWasMeasuredSince) {
    const std::u16string text = u"Whan that Aprille with his shoures soote WAVE";
    const std::string family = "DejaVu Serif";
    const int font = 3;
    const int savedBookFont = BookFontIndex;
    BookFontIndex = font;
    const auto start = [&] { startRun(font, family); };
    start();
    for (const char16_t c : text) {
        CharWidthTable.width(font, 4, c);
    }
    CharWidthTable.keepFontFacts(
        "Serif,24", KXCharWidthTables::FontFacts{6, 29, 50, 0, KXCharWidthTables::ROW_SIZES[4]});
    saveCharWidthTables();
    const std::string path = myFolder + "/engine/widths/widths.cache";
    WidthFileBytes bytes = readWidthFile(path);
    for (const std::size_t at : widthFileFields(bytes).entryWidths) {
        const std::int32_t width = static_cast<std::int32_t>(widthFileWord(bytes, at));
        if (width > 0) {
            setWidthFileWord(bytes, at, width + 1);
        }
    }
    resealWidthFile(bytes);
    writeWidthFile(path, bytes);
    const std::int32_t poisoned = advance(family, 4, u'W') + 1;
    ASSERT_EQ(poisoned, cachedRow(family, 4)[KXCharWidthTables::column(u'W')]);

    // The run asks for the font's facts at the poisoned size, which checks
    // the size and drops the file, and measures nothing more.
    start();
    KXCharWidthTables::FontFacts facts{};
    EXPECT_FALSE(CharWidthTable.findFontFacts("Serif,24", facts));
    saveCharWidthTables();
    EXPECT_NE(poisoned, cachedRow(family, 4)[KXCharWidthTables::column(u'W')])
        << "the file found wrong is still on the flash";
    BookFontIndex = savedBookFont;
}

// A file whose checksum was made again over widths, heights or sizes no
// measurement gives is dropped whole: a width of 0 would overprint the
// words, a huge or negative one give each word a line, a height of 0 pack
// the lines. A width of 0 where a character draws nothing is taken.
TEST_F(KXCharWidthCacheTest, TakesNoFileHoldingWhatNoMeasurementGives) {
    std::string path;
    {
        KXCharWidthCache cache("DejaVu Sans");
        cache.add(4, KXCharWidthTables::column(u'A'), 15);
        cache.add(4, KXCharWidthTables::column(u'\u200b'), 0); // a zero-width space
        cache.add(4, KXCharWidthTables::column(u'\u00ad'), 0); // a soft hyphen
        cache.addFontFacts("Serif,20", KXCharWidthTables::FontFacts{4, 23, 50, 0, 20});
        cache.addWordWidth("Serif,20", "word", 41);
        cache.addWordWidth("Serif,20", "\u0441\u043b\u043e\u0432\u043e",
                           55); // five letters, ten bytes
        cache.write();
        path = cache.filePath();
    }
    const WidthFileBytes good = readWidthFile(path);
    const WidthFileFields fields = widthFileFields(good);
    ASSERT_EQ(fields.entryWidths.size(), 3u);
    ASSERT_EQ(fields.fontFacts.size(), 1u);
    ASSERT_EQ(fields.wordWidths.size(), 2u);
    const std::size_t entryA = fields.entryWidths[0];
    const std::size_t facts = fields.fontFacts[0];
    // The words in whichever order they were written: a width follows its
    // word's bytes.
    const bool wordFirst = std::memcmp(&good[fields.wordWidths[0] - 4], "word", 4) == 0;
    const std::size_t word = fields.wordWidths[wordFirst ? 0 : 1];
    const std::size_t cyrillic = fields.wordWidths[wordFirst ? 1 : 0];
    struct Case {
        const char *what;
        std::size_t at;
        std::int32_t value;
        bool taken;
    };
    const Case cases[] = {
        {"as written", entryA, 15, true},
        {"a letter 0 wide", entryA, 0, false},
        {"a letter of negative width", entryA, -15, false},
        {"a letter a hundred ems wide", entryA, 2400, false},
        {"the widest a letter may be", entryA, 4 * 24, true},
        {"a zero-width space 3 wide", fields.entryWidths[1], 3, true},
        {"a zero-width space of negative width", fields.entryWidths[1], -3, false},
        {"the unmeasured written as a width", fields.entryWidths[1], KXCharWidthTables::UNMEASURED,
         false},
        {"a negative descent", facts, -4, false},
        {"a descent below the line's height", facts, 24, false},
        {"a height of 0", facts + 4, 0, false},
        {"a negative height", facts + 4, -23, false},
        {"a height of a hundred ems", facts + 4, 2000, false},
        {"a weight past every weight", facts + 8, 5000, false},
        {"italic neither on nor off", facts + 12, 7, false},
        {"a pixel size of 0", facts + 16, 0, false},
        {"a negative pixel size", facts + 16, -20, false},
        {"a word 0 wide", word, 0, false},
        {"a word of negative width", word, -41, false},
        {"a word a hundred ems a letter", word, 4 * 100 * 20, false},
        {"the widest a word may be", word, 4 * 4 * 20, true},
        {"a word wider than that", word, 4 * 4 * 20 + 1, false},
        {"the widest a word of five letters in ten bytes may be", cyrillic, 4 * 5 * 20, true},
        {"a word of five letters in ten bytes wider than that", cyrillic, 4 * 5 * 20 + 1, false},
    };
    for (const Case &c : cases) {
        WidthFileBytes bytes = good;
        setWidthFileWord(bytes, c.at, c.value);
        resealWidthFile(bytes);
        writeWidthFile(path, bytes);
        KXCharWidthCache cache("DejaVu Sans");
        std::vector<std::int32_t> row(KXCharWidthTables::COLUMN_COUNT,
                                      KXCharWidthTables::UNMEASURED);
        cache.fillRow(4, row.data());
        KXCharWidthTables::FontFacts read{};
        int width = 0;
        EXPECT_EQ(row[KXCharWidthTables::column(u'A')] != KXCharWidthTables::UNMEASURED, c.taken)
            << c.what;
        EXPECT_EQ(cache.fontFacts("Serif,20", read), c.taken) << c.what;
        EXPECT_EQ(cache.wordWidth("Serif,20", "word", width), c.taken) << c.what;
        if (c.taken) {
            EXPECT_EQ(row[KXCharWidthTables::column(u'\u00ad')], 0) << c.what;
        }
    }
}

// What a measurement gives outside those bounds is not kept, so that the
// file of a run is never one the next start drops.
TEST_F(KXCharWidthCacheTest, KeepsNoMeasurementOutsideWhatAFileMayHold) {
    {
        KXCharWidthCache cache("DejaVu Sans");
        cache.add(4, KXCharWidthTables::column(u'A'), 0);
        cache.add(4, KXCharWidthTables::column(u'B'), -1);
        cache.add(4, KXCharWidthTables::column(u'W'), 23);
        cache.addFontFacts("Bad,20", KXCharWidthTables::FontFacts{4, 0, 50, 0, 20});
        cache.addFontFacts("Serif,20", KXCharWidthTables::FontFacts{4, 23, 50, 0, 20});
        cache.addWordWidth("Serif,20", "nothing", 0);
        cache.addWordWidth("Serif,20", "word", 41);
        cache.write();
    }
    KXCharWidthCache cache("DejaVu Sans");
    std::vector<std::int32_t> row(KXCharWidthTables::COLUMN_COUNT, KXCharWidthTables::UNMEASURED);
    cache.fillRow(4, row.data());
    EXPECT_EQ(row[KXCharWidthTables::column(u'W')], 23);
    EXPECT_EQ(row[KXCharWidthTables::column(u'A')], KXCharWidthTables::UNMEASURED);
    EXPECT_EQ(row[KXCharWidthTables::column(u'B')], KXCharWidthTables::UNMEASURED);
    KXCharWidthTables::FontFacts read{};
    EXPECT_FALSE(cache.fontFacts("Bad,20", read));
    int width = 0;
    EXPECT_TRUE(cache.wordWidth("Serif,20", "word", width));
    EXPECT_EQ(width, 41);
    EXPECT_FALSE(cache.wordWidth("Serif,20", "nothing", width));
}

// The fonts and words kept stay within what a start reads back: a run that
// meets a longer word, or more of them than the file may hold, keeps the
// rest it lays out, and the next start takes the file (one it refused
// would be lost for good, written again as large at each end).
TEST_F(KXCharWidthCacheTest, KeptWordsAndFontsStayWithinWhatAStartReads) {
    struct Case {
        const char *what;
        std::function<void(KXCharWidthCache &)> add;
    };
    const Case cases[] = {
        {"a word longer than a word record",
         [](KXCharWidthCache &cache) {
             cache.addWordWidth("Serif,20", std::string(256, 'm'), 256 * 12);
         }},
        {"a word as long as a word record may be",
         [](KXCharWidthCache &cache) {
             cache.addWordWidth("Serif,20", std::string(255, 'm'), 255 * 12);
         }},
        {"more words than the file may hold",
         [](KXCharWidthCache &cache) {
             for (int i = 0; i < 800; ++i) {
                 cache.addWordWidth("Serif,20", std::to_string(i) + std::string(200, 'x'), 2400);
             }
         }},
        {"more fonts than the file may hold",
         [](KXCharWidthCache &cache) {
             for (char c = 'a'; c <= 'f'; ++c) {
                 cache.addFontFacts(std::string(30000, c),
                                    KXCharWidthTables::FontFacts{4, 23, 50, 0, 20});
             }
         }},
    };
    for (const Case &c : cases) {
        std::filesystem::remove_all(myFolder + "/engine");
        for (int run = 0; run < 2; ++run) {
            KXCharWidthCache cache("DejaVu Sans");
            if (run == 0) {
                cache.add(4, KXCharWidthTables::column(u'A'), 15);
                cache.addFontFacts("Serif,20", KXCharWidthTables::FontFacts{4, 23, 50, 0, 20});
                cache.addWordWidth("Serif,20", "word", 41);
            } else {
                int width = 0;
                cache.wordWidth("Serif,20", "word", width);
            }
            c.add(cache);
            cache.write();
        }
        KXCharWidthCache cache("DejaVu Sans");
        int width = 0;
        EXPECT_TRUE(cache.wordWidth("Serif,20", "word", width)) << c.what;
        EXPECT_EQ(width, 41) << c.what;
        EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')], 15) << c.what;
    }
}

// A file filled by the words of other books makes room for those of the
// book being laid out, which the next start of it finds: a run keeps the
// words it measured and those it read, before those no run since has laid
// out.
TEST_F(KXCharWidthCacheTest, AFullFileMakesRoomForTheWordsOfTheRun) {
    const auto word = [](const char *book, int i) {
        return std::string(book) + std::to_string(i) + std::string(200, 'x');
    };
    {
        KXCharWidthCache cache("DejaVu Sans");
        cache.add(4, KXCharWidthTables::column(u'A'), 15);
        cache.addFontFacts("Serif,20", KXCharWidthTables::FontFacts{4, 23, 50, 0, 20});
        for (int i = 0; i < 800; ++i) {
            cache.addWordWidth("Serif,20", word("old", i), 2400);
        }
        cache.write();
    }
    {
        KXCharWidthCache cache("DejaVu Sans");
        int width = 0;
        ASSERT_TRUE(cache.wordWidth("Serif,20", word("old", 5), width));
        for (int i = 0; i < 100; ++i) {
            cache.addWordWidth("Serif,20", word("new", i), 2400 + i);
        }
        cache.write();
    }
    // The file written is one a start takes.
    KXCharWidthCache cache("DejaVu Sans");
    int width = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(cache.wordWidth("Serif,20", word("new", i), width)) << i;
        EXPECT_EQ(width, 2400 + i);
    }
    EXPECT_TRUE(cache.wordWidth("Serif,20", word("old", 5), width));
    int kept = 0;
    for (int i = 0; i < 800; ++i) {
        kept += cache.wordWidth("Serif,20", word("old", i), width) ? 1 : 0;
    }
    EXPECT_GT(kept, 400);
    EXPECT_LT(kept, 600);
    EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')], 15);
}

// A start finds the words of every font the file holds, whether it holds
// each font's words together, as it writes them, or mixed, as a file
// written before did; a word held twice is taken at its last width.
TEST_F(KXCharWidthCacheTest, FindsTheWordsOfEveryFontWhateverTheirOrder) {
    const char *const fonts[] = {"Serif,20", "Sans,20", "Mono,20"};
    const auto widthOf = [](int font, int i) { return 40 + 10 * font + i; };
    std::string path;
    {
        KXCharWidthCache cache("DejaVu Sans");
        for (const char *font : fonts) {
            cache.addFontFacts(font, KXCharWidthTables::FontFacts{4, 23, 50, 0, 20});
        }
        for (int i = 0; i < 6; ++i) {
            for (int font = 0; font < 3; ++font) {
                cache.addWordWidth(fonts[font], "w" + std::to_string(i), widthOf(font, i));
            }
        }
        cache.write();
        path = cache.filePath();
    }
    const WidthFileBytes grouped = readWidthFile(path);
    const WidthFileFields fields = widthFileFields(grouped);
    ASSERT_EQ(fields.wordWidths.size(), 18u);
    // The word records, each from the end of the one before.
    std::vector<WidthFileBytes> records;
    std::size_t start = fields.fontFacts.back() + 20;
    for (const std::size_t width : fields.wordWidths) {
        records.emplace_back(grouped.begin() + start, grouped.begin() + width + 4);
        start = width + 4;
    }
    WidthFileBytes mixed(grouped.begin(), grouped.begin() + fields.fontFacts.back() + 20);
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t font = 0; font < 3; ++font) {
            mixed.insert(mixed.end(), records[font * 6 + i].begin(), records[font * 6 + i].end());
        }
    }
    // The first record (of the first font's first word) again at the end,
    // 99 wide.
    ASSERT_EQ(std::string(records[0].begin() + 8, records[0].end() - 4), "w0");
    ASSERT_EQ(widthFileWord(records[0], 0), 0u);
    WidthFileBytes twice = grouped;
    twice.insert(twice.end(), records[0].begin(), records[0].end());
    setWidthFileWord(twice, twice.size() - 4, 99);
    setWidthFileWord(twice, 28, 19);
    for (WidthFileBytes *bytes : {&mixed, &twice}) {
        resealWidthFile(*bytes);
    }
    const struct {
        const char *what;
        const WidthFileBytes &bytes;
    } cases[] = {{"each font's words together", grouped},
                 {"the fonts' words mixed", mixed},
                 {"a word held twice", twice}};
    for (const auto &c : cases) {
        writeWidthFile(path, c.bytes);
        KXCharWidthCache cache("DejaVu Sans");
        for (int font = 2; font >= 0; --font) {
            for (int i = 0; i < 6; ++i) {
                int width = 0;
                ASSERT_TRUE(cache.wordWidth(fonts[font], "w" + std::to_string(i), width))
                    << c.what << " " << font << " " << i;
                const bool last = &c.bytes == &twice && font == 0 && i == 0;
                EXPECT_EQ(width, last ? 99 : widthOf(font, i)) << c.what << " " << font << " " << i;
            }
        }
    }
}

// Only a regular file at the cache's name is read, without waiting on a
// pipe or following a link, and the file is written only into a real
// folder: whatever was planted there, the widths are measured and the book
// opens.
TEST_F(KXCharWidthCacheTest, ReadsAndWritesOnlyARealFileInARealFolder) {
    const std::string sample = writeSample();
    const std::string elsewhere = myFolder + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::rename(sample, elsewhere + "/widths.cache");
    const WidthFileBytes theirs = readWidthFile(elsewhere + "/widths.cache");

    // A link to a sound file of widths is not followed, and is replaced.
    std::filesystem::create_symlink(elsewhere + "/widths.cache", sample);
    EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')],
              KXCharWidthTables::UNMEASURED);
    writeSample();
    EXPECT_FALSE(std::filesystem::is_symlink(sample));
    EXPECT_EQ(readWidthFile(elsewhere + "/widths.cache"), theirs);

    // A pipe as the file, replaced by the next write. That write reads the
    // name first too, so it stays under the watch: a read that waited on
    // the pipe fails the test instead of hanging it.
    std::filesystem::remove(sample);
    {
        PlantedFifo fifo(sample);
        ASSERT_TRUE(fifo.planted());
        EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')],
                  KXCharWidthTables::UNMEASURED);
        writeSample();
        EXPECT_FALSE(fifo.waitedOn());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(sample)));
    EXPECT_EQ(cachedRow("DejaVu Sans", 4)[KXCharWidthTables::column(u'A')], 11);

    // A link as the widths folder: nothing is written where it points.
    std::filesystem::remove_all(myFolder + "/engine");
    std::filesystem::create_directories(myFolder + "/engine");
    std::filesystem::remove(elsewhere + "/widths.cache");
    std::filesystem::create_directory_symlink(elsewhere, myFolder + "/engine/widths");
    writeSample();
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

} // namespace
