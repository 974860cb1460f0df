#include <gtest/gtest.h>

#include <stdlib.h>
#include <zlib.h>

#include <QFont>
#include <QFontMetrics>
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

namespace {

using WidthFileBytes = std::vector<char>;

WidthFileBytes readWidthFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return WidthFileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWidthFile(const std::string &path, const WidthFileBytes &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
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
        const KXCharWidthCache cache("DejaVu Sans");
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

} // namespace
