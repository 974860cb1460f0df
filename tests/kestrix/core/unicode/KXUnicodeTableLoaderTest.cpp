/*
 * Checks upper and lower case mapping and letter tests against a character table loaded from
 * unicode.xml.gz in the framework folder. The table is shared by the process and loaded when a
 * lookup first needs it, so a test writes a file, points FrameworkDirectory at its folder and only
 * then maps a character. The fixture forgets the table and restores the directory so that no test
 * sees another's table. The later tests tell apart the two sources of a table: a compact built-in
 * copy that stands in for the shipped file, and the XML reader for any other file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "../filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXUnicodeTable.h"
#include "KXUnicodeTableLoader.h"
#include "KXUnicodeTableReader.h"
#include "KXUnicodeUtil.h"

namespace {

// Codes are hexadecimal, with or without "0x". The entries cover a symbol nested in a group, a
// code given twice, a symbol without a type, one without a code, and an element with another name.
// If the second entry for 41 won, 'A' would map to 'z' (7A).
const char *const FixtureTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<table>
  <group><symbol code="41" type="Lu" lower="61"/></group>
  <symbol code="0x61" type="Ll" upper="41"/>
  <symbol code="1C5" type="Lt" lower="1C6" upper="1C4"/>
  <symbol code="30" type="Nd"/>
  <symbol code="42"/>
  <symbol code="41" type="Ll" lower="7A"/>
  <symbol code="416" type="Lu" lower="436"/>
  <symbol code="436" type="Ll" upper="416"/>
  <symbol type="Lu" lower="63"/>
  <other code="43" type="Lu" lower="63"/>
</table>
)";

class KXUnicodeTableLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        installTestFSManager();
        // Saved before a test can change it, because the setting is static and outlives the
        // fixture.
        mySavedFramework = KXLibrary::FrameworkDirectory;
        forgetUnicodeTable();
    }
    void TearDown() override {
        forgetUnicodeTable();
        KXLibrary::FrameworkDirectory = mySavedFramework;
        for (const std::string &folder : myFolders) {
            std::filesystem::remove_all(folder);
        }
    }

    // mkdtemp() replaces the X characters in place, so it needs a writable buffer, and the pattern
    // holds the real path afterwards. A new path each time matters, since a folder that was tried
    // without success is not searched again.
    std::string makeFolder() {
        std::string pattern = testing::TempDir() + "kxunicodeXXXXXX";
        EXPECT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolders.push_back(pattern);
        return pattern;
    }
    static std::string shippedFolder() { return DeviceRoot::qteShare() + "/kestrix"; }
    // A file that cannot be opened gives an empty string, which the caller has to check for.
    static std::string readBytes(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeBytes(const std::string &path, const std::string &bytes) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a lookup reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The document inside a gzip file.
    static std::string unpacked(const std::string &path) {
        gzFile in = gzopen(path.c_str(), "rb");
        std::string text;
        char buffer[65536];
        int length;
        // gzread() returns 0 at the end and -1 on an error, and both end the loop. A file that
        // cannot be opened gives empty text.
        while (in != nullptr && (length = gzread(in, buffer, sizeof(buffer))) > 0) {
            text.append(buffer, static_cast<std::size_t>(length));
        }
        gzclose(in);
        return text;
    }
    // ASSERT_NE needs a function returning void, and a failure leaves only this helper, not the
    // test that called it.
    static void writeTable(const std::string &folder, const std::string &xml) {
        gzFile out = gzopen((folder + "/unicode.xml.gz").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        gzwrite(out, xml.data(), static_cast<unsigned>(xml.size()));
        gzclose(out);
    }

    std::string mySavedFramework;
    std::vector<std::string> myFolders;
};

TEST_F(KXUnicodeTableLoaderTest, ReadsSymbolsFromTheFrameworkFolder) {
    const std::string folder = makeFolder();
    writeTable(folder, FixtureTable);
    KXLibrary::FrameworkDirectory = folder;

    EXPECT_EQ(charToLowerCase('A'), static_cast<KXUcs4Char>('a')); // the first entry of 41 stays
    EXPECT_EQ(charToUpperCase('a'), static_cast<KXUcs4Char>('A'));
    EXPECT_EQ(charToLowerCase('a'), static_cast<KXUcs4Char>('a')); // no "lower": itself
    EXPECT_EQ(charToUpperCase(0x1C5), 0x1C4u);
    EXPECT_EQ(charToLowerCase(0x1C5), 0x1C6u);

    const struct {
        KXUcs4Char ch;
        bool letter;
        std::int32_t category;
    } cases[] = {
        {'A', true, KXUnicodeCharInfo::UpperCaseLetter},
        {'a', true, KXUnicodeCharInfo::LowerCaseLetter},
        {0x1C5, true, KXUnicodeCharInfo::OtherLetter}, // "Lt"
        {'0', false, KXUnicodeCharInfo::NotLetter},    // "Nd"
        {'B', false, KXUnicodeCharInfo::NotLetter},    // no type
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isLetterChar(c.ch), c.letter) << c.ch;
        KXUnicodeCharInfo info;
        // Being in the table and being a letter are separate: 'B' has an entry without a type, so
        // find() succeeds while isLetterChar() says no.
        ASSERT_TRUE(KXUnicodeTable::find(c.ch, info)) << c.ch;
        EXPECT_EQ(info.category, c.category) << c.ch;
    }
    EXPECT_EQ(charToUpperCase('B'), static_cast<KXUcs4Char>('B'));
    KXUnicodeCharInfo none;
    EXPECT_FALSE(KXUnicodeTable::find('C', none)); // not a "symbol" element
    EXPECT_FALSE(KXUnicodeTable::isCompact());     // not the shipped file
    // Beyond ASCII, strings map through the table.
    EXPECT_EQ(stringToUpperCase("\u0436x\u0416"), "\u0416x\u0416");
}

TEST_F(KXUnicodeTableLoaderTest, PlainAsciiNeedsNoTable) {
    // Encoding names, extensions and option values are ASCII: their case
    // mapping must not load (or depend on) the character table.
    const std::string empty = makeFolder();
    KXLibrary::FrameworkDirectory = empty;
    EXPECT_EQ(stringToUpperCase("windows-1251"), "WINDOWS-1251");
    EXPECT_EQ(stringToLowerCase("UTF-8 Zz"), "utf-8 zz");
    EXPECT_TRUE(KXUnicodeTable::isEmpty());
    // Writing the table now and mapping a non-ASCII string shows that the
    // ASCII calls above had not tried (and given up on) this folder.
    writeTable(empty, FixtureTable);
    EXPECT_EQ(stringToUpperCase("\u0436"), "\u0416");
}

TEST_F(KXUnicodeTableLoaderTest, AMissingTableIsLookedForOncePerFolder) {
    const std::string empty = makeFolder();
    KXLibrary::FrameworkDirectory = empty;
    EXPECT_EQ(stringToUpperCase("\u0436"), "\u0436");
    // Unlike the mapping of plain ASCII strings, the letter test depends on the table even for
    // 'a'.
    EXPECT_FALSE(isLetterChar('a'));

    // The file appearing later in the same folder is not noticed: the
    // case mapping does not search the disk again on every call.
    writeTable(empty, FixtureTable);
    EXPECT_EQ(stringToUpperCase("\u0436"), "\u0436");

    // A framework folder set afterwards is tried.
    const std::string other = makeFolder();
    // The file has to be in place before the first lookup in this folder, or the folder would
    // count as tried.
    writeTable(other, FixtureTable);
    KXLibrary::FrameworkDirectory = other;
    EXPECT_EQ(stringToUpperCase("\u0436"), "\u0416");
}

TEST_F(KXUnicodeTableLoaderTest, ATableWithoutSymbolsLeavesTextAlone) {
    const std::string folder = makeFolder();
    // A well-formed document with no "symbol" element leaves the table empty, just as a missing
    // file does.
    writeTable(folder, "<?xml version=\"1.0\"?><table><row code=\"41\"/></table>");
    KXLibrary::FrameworkDirectory = folder;
    EXPECT_EQ(stringToLowerCase("\u0416"), "\u0416");
    EXPECT_TRUE(KXUnicodeTable::isEmpty());

    const std::string broken = makeFolder();
    writeTable(broken, "<table><symbol code=\"416\" lower=\"436\"/><unclosed");
    // No forgetUnicodeTable() is needed here: the table is still empty and the folder is new, so
    // the next lookup tries it.
    KXLibrary::FrameworkDirectory = broken;
    // What came before the damage is kept: Zhe maps, De does not.
    EXPECT_EQ(stringToLowerCase("\u0416\u0414"), "\u0436\u0414");
}

TEST_F(KXUnicodeTableLoaderTest, TheShippedTable) {
    KXLibrary::FrameworkDirectory = DeviceRoot::qteShare() + "/kestrix";
    ASSERT_TRUE(std::filesystem::exists(KXLibrary::FrameworkDirectory + "/unicode.xml.gz"))
        << "the build stages it";
    // a, U+00E9, U+20AC, U+1F600: the last one reads as X.
    EXPECT_EQ(stringToUpperCase("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), "A\xC3\x89\xE2\x82\xACX");
    // Mapping goes character by character without looking at the word, so the small sigma at the
    // end of the Greek sample stays U+03C3. The sharp s literals are split because a following "e"
    // would be read as part of the hex escape.
    const struct {
        const char *text;
        const char *lower;
        const char *upper;
    } cases[] = {
        {"Kestrix 1.0", "kestrix 1.0", "KESTRIX 1.0"},
        {"Stra\xC3\x9F"
         "e",
         "stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"}, // no one-letter upper form of U+00DF
        {"\xCE\xA3\xCE\xB9\xCF\x83", "\xCF\x83\xCE\xB9\xCF\x83", "\xCE\xA3\xCE\x99\xCE\xA3"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\xBF\xD1\x80\xD0\xB8", "\xD0\x9F\xD0\xA0\xD0\x98"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(stringToLowerCase(c.text), c.lower) << c.text;
        EXPECT_EQ(stringToUpperCase(c.text), c.upper) << c.text;
    }
    EXPECT_TRUE(isLetterChar(0x4E2D)); // a CJK ideograph, from a range
    EXPECT_TRUE(isLetterChar(0xAC00)); // a Hangul syllable
    EXPECT_TRUE(isLetterChar(0x01C5)); // a title-case letter
    EXPECT_FALSE(isLetterChar('7'));
    EXPECT_FALSE(isLetterChar(0x20AC));
    EXPECT_EQ(charToLowerCase(0x2160), 0x2170u); // Roman numeral: no letter, but a case form
    EXPECT_FALSE(isLetterChar(0x2160));
}

constexpr KXUcs4Char LastCharacter = 0x10FFFF;

// Every character's entry, as the table holds it now (a missing entry as
// category -1).
std::vector<KXUnicodeCharInfo> tableSnapshot() {
    std::vector<KXUnicodeCharInfo> entries(LastCharacter + 1);
    for (KXUcs4Char ch = 0; ch <= LastCharacter; ++ch) {
        if (!KXUnicodeTable::find(ch, entries[ch])) {
            entries[ch].category = -1;
        }
    }
    return entries;
}

TEST_F(KXUnicodeTableLoaderTest, TheShippedFileComesFromTheCompiledCopyEqualToReadingIt) {
    const std::string shipped = shippedFolder() + "/unicode.xml.gz";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << "the build stages it";
    // What the file's reader gives, read with no table to load in the way.
    KXLibrary::FrameworkDirectory = makeFolder();
    ASSERT_TRUE(KXUnicodeTableReader().readDocumentFromFile(shipped));
    ASSERT_FALSE(KXUnicodeTable::isCompact());
    const std::vector<KXUnicodeCharInfo> read = tableSnapshot();

    // Drops the entries just read; otherwise the second snapshot would compare them with
    // themselves.
    forgetUnicodeTable();
    KXLibrary::FrameworkDirectory = shippedFolder();
    // Loaded by hand because isCompact() is asked before any lookup has run.
    loadUnicodeTable();
    ASSERT_TRUE(KXUnicodeTable::isCompact()) << "the generator's copy is of another file";
    const std::vector<KXUnicodeCharInfo> compact = tableSnapshot();
    KXUcs4Char differing = 0;
    std::size_t differences = 0;
    for (KXUcs4Char ch = 0; ch <= LastCharacter; ++ch) {
        const KXUnicodeCharInfo &a = read[ch];
        const KXUnicodeCharInfo &b = compact[ch];
        // The case forms are compared only where both tables have an entry, as they mean nothing
        // for a missing one.
        if (a.category != b.category ||
            (a.category >= 0 && (a.lower != b.lower || a.upper != b.upper))) {
            // Keeps the first difference while counting them all: with differences at 41 and 61
            // the count is 2 and 41 is reported.
            differing = differences++ == 0 ? ch : differing;
        }
    }
    EXPECT_EQ(differences, 0u) << "first at U+" << std::hex << differing;
    // An entry inserted afterwards does not replace the copy's.
    KXUnicodeCharInfo info;
    info.lower = 'z';
    KXUnicodeTable::insert('A', info);
    EXPECT_EQ(charToLowerCase('A'), static_cast<KXUcs4Char>('a'));
}

TEST_F(KXUnicodeTableLoaderTest, AnyOtherFileIsReadAsItStands) {
    const std::string shipped = shippedFolder() + "/unicode.xml.gz";
    const std::string bytes = readBytes(shipped);
    ASSERT_FALSE(bytes.empty()) << "the build stages it";
    const std::string document = unpacked(shipped);
    const std::string capitalA = "<symbol code=\"0041\" type=\"Lu\" lower=\"0061\"/>";
    // The replacement below relies on this exact text: if it were not found, replace() would get
    // npos and throw.
    ASSERT_NE(document.find(capitalA), std::string::npos);

    const struct {
        const char *name;
        // The lambdas hold references to the strings above, which outlive the loop that calls
        // them.
        std::function<void(const std::string &)> write;
        // Zero means that the result is not checked.
        KXUcs4Char lowerA; // what 'A' then maps to
    } cases[] = {
        {"one entry changed",
         [&](const std::string &folder) {
             std::string changed = document;
             // The new entry is as long as the old one, so the document keeps its length and only
             // the mapping changes. Getting 'b' proves that this file was read and not the
             // built-in copy.
             changed.replace(changed.find(capitalA), capitalA.size(),
                             "<symbol code=\"0041\" type=\"Lu\" lower=\"0062\"/>");
             writeTable(folder, changed);
         },
         'b'},
        {"a byte more after the data",
         [&](const std::string &folder) { writeBytes(folder + "/unicode.xml.gz", bytes + '\n'); },
         'a'},
        {"one byte of the same size changed",
         [&](const std::string &folder) {
             std::string damaged = bytes;
             // Flipping one bit always gives a different byte and keeps the file size. How much of
             // the damaged data can still be unpacked is left open, so this case expects no
             // particular mapping.
             damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x20);
             writeBytes(folder + "/unicode.xml.gz", damaged);
         },
         0},
    };
    for (const auto &c : cases) {
        // Without this the table of the previous case would go on answering.
        forgetUnicodeTable();
        const std::string folder = makeFolder();
        c.write(folder);
        KXLibrary::FrameworkDirectory = folder;
        // This lookup triggers the load, so it has to come before the isCompact() check.
        const KXUcs4Char lowerA = charToLowerCase('A');
        EXPECT_FALSE(KXUnicodeTable::isCompact()) << c.name;
        if (c.lowerA != 0) {
            EXPECT_EQ(lowerA, c.lowerA) << c.name;
        }
    }
}

} // namespace
