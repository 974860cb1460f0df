#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../core/filesystem/KXTestFSManager.h"
#include "DeviceRoot.h"
#include "KXLibrary.h"
#include "KXTextHyphenator.h"
#include "KXTextPatternCache.h"
#include "KXTextTeXHyphenator.h"
#include "KXTextTeXPattern.h"
#include "KXUnicodeTable.h"
#include "KXUnicodeTableLoader.h"
#include "PlantedFifo.h"

namespace {

std::string cachedFileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeCachedFileText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> folderNames(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A copy of the tests' own pattern archive and the character table behind
// the framework folder, and a cache folder beside them, for one test.
class KXTextPatternCacheTest : public testing::Test {
protected:
    void SetUp() override {
        installTestFSManager();
        mySavedFramework = KXLibrary::FrameworkDirectory;
        mySavedCacheFolder = KXTextPatternCache::folder();
        std::string pattern = testing::TempDir() + "kxhyphcacheXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
        std::filesystem::create_symlink(stagedFramework() + "/unicode.xml.gz",
                                        myFolder + "/unicode.xml.gz");
        std::filesystem::copy_file(
            std::string(QUILLO_TEST_DATA) + "/text/hyphenation/hyphenationPatterns.zip", archive());
        KXLibrary::FrameworkDirectory = myFolder;
        KXTextPatternCache::setFolder(cacheFolder());
        forgetUnicodeTable();
        loadUnicodeTable();
        ASSERT_FALSE(KXUnicodeTable::isEmpty());
        KXTextHyphenator::deleteInstance();
    }
    void TearDown() override {
        KXTextHyphenator::deleteInstance();
        forgetUnicodeTable();
        KXLibrary::FrameworkDirectory = mySavedFramework;
        KXTextPatternCache::setFolder(mySavedCacheFolder);
        std::filesystem::remove_all(myFolder);
    }

    static std::string stagedFramework() { return DeviceRoot::qteShare() + "/kestrix"; }
    std::string archive() const { return myFolder + "/hyphenationPatterns.zip"; }
    std::string cacheFolder() const { return myFolder + "/cache"; }
    static std::string cacheFile(const std::string &language) {
        return KXTextPatternCache(KXTextTeXHyphenator::patternFilePath(language)).filePath();
    }

    // Each pattern of a fresh load of the language, symbols and values, in
    // search order.
    static std::vector<std::string> loaded(const std::string &language) {
        KXTextHyphenator::deleteInstance();
        KXTextHyphenator::instance().load(language);
        std::vector<std::string> lines;
        for (const KXTextTeXPattern *pattern :
             dynamic_cast<KXTextTeXHyphenator &>(KXTextHyphenator::instance()).patterns()) {
            std::string line;
            for (std::int32_t k = 0; k < pattern->length(); ++k) {
                line += std::to_string(pattern->symbols()[k]) + ' ';
            }
            for (std::int32_t k = 0; k <= pattern->length(); ++k) {
                line += static_cast<char>('0' + pattern->values()[k]);
            }
            lines.push_back(line);
        }
        KXTextHyphenator::deleteInstance();
        return lines;
    }
    // As read from the archive, with no cache at all.
    std::vector<std::string> loadedWithoutCache(const std::string &language) const {
        KXTextPatternCache::setFolder(std::string());
        std::vector<std::string> lines = loaded(language);
        KXTextPatternCache::setFolder(cacheFolder());
        return lines;
    }
    // Whether a load took its patterns from the cache.
    static bool loadReadTheCache(const std::string &language,
                                 const std::vector<std::string> &want) {
        const unsigned before = KXTextPatternCache::readCount();
        EXPECT_EQ(loaded(language), want) << language;
        return KXTextPatternCache::readCount() != before;
    }

    std::string myFolder;
    std::string mySavedFramework;
    std::string mySavedCacheFolder;
};

// The cache gives the patterns the archive gives, in the same order (equal
// patterns included), whichever reader read them: the plain form, the XML
// reader, a document cut short by a parse error, and a language of the
// staged archive with ten thousand patterns.
TEST_F(KXTextPatternCacheTest, TheSecondLoadReadsTheCacheAndGetsTheSamePatterns) {
    const struct {
        std::string language;
        bool staged;
    } cases[] = {{"test", false},   {"dup", false}, {"nested", false},
                 {"broken", false}, {"ru", false},  {"en", true}};
    for (const auto &c : cases) {
        if (c.staged) {
            KXLibrary::FrameworkDirectory = stagedFramework();
        }
        const std::vector<std::string> want = loadedWithoutCache(c.language);
        ASSERT_FALSE(want.empty()) << c.language;
        EXPECT_FALSE(std::filesystem::exists(cacheFile(c.language))) << c.language;
        EXPECT_FALSE(loadReadTheCache(c.language, want)) << c.language;
        EXPECT_TRUE(std::filesystem::is_regular_file(cacheFile(c.language))) << c.language;
        EXPECT_TRUE(loadReadTheCache(c.language, want)) << c.language;
        EXPECT_TRUE(loadReadTheCache(c.language, want)) << c.language;
        KXLibrary::FrameworkDirectory = myFolder;
    }
    // Written through a temporary renamed into place, and only the language
    // read last kept: nothing else is left.
    EXPECT_EQ(folderNames(cacheFolder()), (std::vector<std::string>{"en.pattern.cache"}));
}

// The data medium holds one language's file at most, and none past its
// bound: the next language written takes the place of the one before
// (files of other names stay), and one too large (the staged German, 4.4 MB
// as the hyphenator holds it) is read from the archive at every load and
// leaves the file there was.
TEST_F(KXTextPatternCacheTest, OneLanguageIsKeptWithinItsBound) {
    KXLibrary::FrameworkDirectory = stagedFramework();
    const std::vector<std::string> english = loadedWithoutCache("en");
    const std::vector<std::string> german = loadedWithoutCache("de");
    ASSERT_GT(german.size(), 10000u);
    loaded("en");
    ASSERT_TRUE(loadReadTheCache("en", english));
    writeCachedFileText(cacheFolder() + "/notes", "kept");
    EXPECT_FALSE(loadReadTheCache("de", german));
    EXPECT_FALSE(loadReadTheCache("de", german));
    EXPECT_EQ(folderNames(cacheFolder()), (std::vector<std::string>{"en.pattern.cache", "notes"}));
    EXPECT_TRUE(loadReadTheCache("en", english));

    KXLibrary::FrameworkDirectory = myFolder;
    const std::vector<std::string> russian = loadedWithoutCache("ru");
    loaded("ru");
    EXPECT_EQ(folderNames(cacheFolder()), (std::vector<std::string>{"notes", "ru.pattern.cache"}));
    EXPECT_TRUE(loadReadTheCache("ru", russian));
}

// A language the archive has no member for, or whose member gives no
// pattern, leaves no cache file.
TEST_F(KXTextPatternCacheTest, NoPatternsNoCacheFile) {
    EXPECT_TRUE(loaded("none").empty());
    EXPECT_TRUE(loaded("none").empty());
    EXPECT_FALSE(std::filesystem::exists(cacheFolder()));
}

// A changed archive is seen by what its directory and the file system tell,
// without the member being read: the cache file is then not taken, and is
// written anew from the archive.
TEST_F(KXTextPatternCacheTest, AChangedArchiveIsReadAgain) {
    const std::vector<std::string> ours = loadedWithoutCache("ru");
    const std::string stagedArchive = stagedFramework() + "/hyphenationPatterns.zip";
    KXLibrary::FrameworkDirectory = stagedFramework();
    const std::vector<std::string> staged = loadedWithoutCache("ru");
    KXLibrary::FrameworkDirectory = myFolder;
    ASSERT_NE(ours, staged);

    const struct {
        const char *change;
        std::function<void(const std::string &)> apply;
        const std::vector<std::string> *want;
    } cases[] = {
        {"touched",
         [](const std::string &path) {
             struct timespec times[2] = {{1000000000, 5}, {1000000000, 5}};
             ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         &ours},
        // Written over in place: the same file number, another size.
        {"replaced",
         [&stagedArchive](const std::string &path) {
             writeCachedFileText(path, cachedFileText(stagedArchive));
         },
         &staged},
    };
    for (const auto &c : cases) {
        std::filesystem::copy_file(std::string(QUILLO_TEST_DATA) +
                                       "/text/hyphenation/hyphenationPatterns.zip",
                                   archive(), std::filesystem::copy_options::overwrite_existing);
        loaded("ru");
        ASSERT_TRUE(loadReadTheCache("ru", ours)) << c.change;
        c.apply(archive());
        EXPECT_FALSE(loadReadTheCache("ru", *c.want)) << c.change;
        EXPECT_TRUE(loadReadTheCache("ru", *c.want)) << c.change;
    }
}

// Whatever has become of the cache file, the load reads the archive and
// gets its patterns, then writes the file anew for the next load.
TEST_F(KXTextPatternCacheTest, ADamagedCacheFileIsReadFromTheArchive) {
    const std::vector<std::string> want = loadedWithoutCache("dup");
    loaded("dup");
    const std::string path = cacheFile("dup");
    const std::string good = cachedFileText(path);
    // Key text bytes, patterns, symbols, alphabet, bytes a symbol.
    std::uint32_t counts[5];
    ASSERT_GT(good.size(), 80u);
    std::memcpy(counts, good.data() + 60, sizeof counts);
    ASSERT_EQ(counts[4], 1u) << "a symbol takes a byte";
    const std::size_t alphabetAt = 80 + ((counts[0] + 3) & ~3u);
    const std::size_t startsAt = alphabetAt + 4 * counts[3];
    const std::size_t symbolsAt = startsAt + 4 * (counts[1] + 1);
    const std::size_t valuesAt = symbolsAt + ((counts[2] + 3) & ~3u);
    ASSERT_EQ(good.size(), valuesAt + counts[1] + counts[2]);

    const struct {
        const char *damage;
        std::function<void(std::string &)> apply;
    } cases[] = {
        {"empty", [](std::string &file) { file.clear(); }},
        {"cut within the header", [](std::string &file) { file.resize(40); }},
        {"cut to the header", [](std::string &file) { file.resize(80); }},
        {"cut by one byte", [](std::string &file) { file.pop_back(); }},
        {"one byte more", [](std::string &file) { file.push_back('\0'); }},
        {"twice over", [](std::string &file) { file += file; }},
        {"all zeros", [](std::string &file) { file.assign(file.size(), '\0'); }},
        {"another format", [](std::string &file) { file[7] ^= 1; }},
        {"another byte order", [](std::string &file) { file[8] ^= 3; }},
        {"the checksum", [](std::string &file) { file[12] ^= 1; }},
        {"another member", [](std::string &file) { file[48] ^= 1; }},
        {"another archive path", [](std::string &file) { file[80] ^= 1; }},
        {"a pattern count past the file", [](std::string &file) { file[67] ^= 0x40; }},
        {"one pattern less", [](std::string &file) { file[64] ^= 1; }},
        {"a symbol count past the file", [](std::string &file) { file[71] ^= 0x40; }},
        {"an alphabet size past the file", [](std::string &file) { file[75] ^= 0x40; }},
        {"wide symbols", [](std::string &file) { file[76] = 4; }},
        {"a letter", [alphabetAt](std::string &file) { file[alphabetAt] ^= 1; }},
        {"a start", [startsAt](std::string &file) { file[startsAt + 4] ^= 1; }},
        {"a symbol", [symbolsAt](std::string &file) { file[symbolsAt + 1] ^= 1; }},
        {"a value", [valuesAt](std::string &file) { file[valuesAt + 1] ^= 1; }},
        {"the last value", [](std::string &file) { file.back() ^= 1; }},
    };
    for (const auto &c : cases) {
        std::string file = good;
        c.apply(file);
        writeCachedFileText(path, file);
        EXPECT_FALSE(loadReadTheCache("dup", want)) << c.damage;
        EXPECT_EQ(cachedFileText(path), good) << c.damage;
        EXPECT_TRUE(loadReadTheCache("dup", want)) << c.damage;
    }

    // Something else than a file in its place is not read, nor replaced.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(loadReadTheCache("dup", want));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The cache folder is made with the engine's folder it is in, when that is
// missing too; one that cannot be made (the folder above both is missing,
// or a file stands in its place) only means that the archive is read every
// time.
TEST_F(KXTextPatternCacheTest, AnUnusableFolderMeansNoCache) {
    const std::vector<std::string> want = loadedWithoutCache("test");
    KXTextPatternCache::setFolder(myFolder + "/engine/cache");
    EXPECT_FALSE(loadReadTheCache("test", want));
    EXPECT_TRUE(loadReadTheCache("test", want));

    writeCachedFileText(myFolder + "/file", "not a folder");
    for (const std::string &folder : {myFolder + "/missing/engine/cache", myFolder + "/file"}) {
        KXTextPatternCache::setFolder(folder);
        EXPECT_FALSE(loadReadTheCache("test", want)) << folder;
        EXPECT_FALSE(loadReadTheCache("test", want)) << folder;
    }
    EXPECT_FALSE(std::filesystem::exists(myFolder + "/missing"));
    EXPECT_EQ(cachedFileText(myFolder + "/file"), "not a folder");
}

// Only a regular file at the cache's name is read, without waiting on a
// pipe or following a link, and the cache is written only into a real
// folder, as a new file in place of whatever stood at its name: the
// patterns load whatever was planted, and nothing outside the folder
// changes.
TEST_F(KXTextPatternCacheTest, APlantedNameOrFolderNeitherStopsTheLoadNorIsWrittenThrough) {
    const std::vector<std::string> want = loadedWithoutCache("test");
    const std::string elsewhere = myFolder + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    loaded("test");
    const std::string path = cacheFile("test");
    ASSERT_FALSE(path.empty());
    // Somebody's file, which happens to be a sound cache of these patterns.
    std::filesystem::rename(path, elsewhere + "/theirs");
    const std::string theirs = cachedFileText(elsewhere + "/theirs");

    std::filesystem::create_symlink(elsewhere + "/theirs", path);
    EXPECT_FALSE(loadReadTheCache("test", want));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(cachedFileText(elsewhere + "/theirs"), theirs);
    EXPECT_TRUE(loadReadTheCache("test", want));

    std::filesystem::remove(path);
    std::filesystem::create_symlink(elsewhere + "/made", path);
    EXPECT_FALSE(loadReadTheCache("test", want));
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/made"));
    EXPECT_TRUE(loadReadTheCache("test", want));

    std::filesystem::remove(path);
    {
        PlantedFifo fifo(path);
        ASSERT_TRUE(fifo.planted());
        EXPECT_FALSE(loadReadTheCache("test", want));
        EXPECT_FALSE(fifo.waitedOn());
    }
    EXPECT_TRUE(loadReadTheCache("test", want));

    // The cache folder a link to another folder.
    std::filesystem::remove_all(cacheFolder());
    std::filesystem::remove(elsewhere + "/theirs");
    std::filesystem::create_directory_symlink(elsewhere, cacheFolder());
    EXPECT_FALSE(loadReadTheCache("test", want));
    EXPECT_FALSE(loadReadTheCache("test", want));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

} // namespace
