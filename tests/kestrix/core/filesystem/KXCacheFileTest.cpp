/*
 * Runs KXCacheFile::write and KXCacheFile::read on a real temporary tree in which links, pipes,
 * folders and files are planted at the cache's name or at the folders above it. Each test has a
 * table of cases: a case's plant function gets the fixture, builds the obstacle from its paths,
 * and the loop then makes the call and inspects the disk. The loops clear away what a case left,
 * so the next one starts from a known state. A file in a sibling folder shows whether a call
 * reached through a link.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "KXCacheFile.h"
#include "PlantedFifo.h"

namespace {

// A file that cannot be opened reads as an empty string, so it is the caller's comparison with the
// expected bytes that fails.
std::string cacheFileTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file on
// return. Opening follows a link at the path.
void cacheFileTestWrite(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// lstat looks at the name itself, so a link to a regular file gives false, as does a missing name.
bool cacheFileTestIsPlainFile(const std::string &path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A cache folder (engine/cache) in a folder of its own, and a folder
// beside it standing for anywhere else on the device.
class KXCacheFileTest : public testing::Test {
protected:
    // mkdtemp fills in the X's in place, so it needs a writable string. The engine's folder is not
    // made here: whether it exists is part of a case.
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kxcachefileXXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myRoot = pattern;
        std::filesystem::create_directories(elsewhere());
        cacheFileTestWrite(elsewhere() + "/precious", "the owner's own bytes");
    }
    void TearDown() override { std::filesystem::remove_all(myRoot); }

public:
    // These are public because the plant functions reach them through a plain KXCacheFileTest
    // reference, which a test's derived class may not do with protected members.
    std::string engine() const { return myRoot + "/engine"; }
    std::string folder() const { return engine() + "/cache"; }
    std::string file() const { return folder() + "/en.cache"; }
    std::string elsewhere() const { return myRoot + "/elsewhere"; }
    std::string precious() const { return elsewhere() + "/precious"; }

protected:
    std::string myRoot;
};

// Whatever stands at the cache's name is replaced by the new file, never
// written through or waited on, and nothing elsewhere changes.
TEST_F(KXCacheFileTest, AWriteReplacesWhateverStandsAtTheName) {
    struct Case {
        const char *what;
        std::function<void(const KXCacheFileTest &)> plant;
    };
    const Case cases[] = {
        {"nothing", [](const KXCacheFileTest &) {}},
        {"an older cache", [](const KXCacheFileTest &t) { cacheFileTestWrite(t.file(), "old"); }},
        {"a link to another file",
         [](const KXCacheFileTest &t) { std::filesystem::create_symlink(t.precious(), t.file()); }},
        {"a dangling link",
         [](const KXCacheFileTest &t) {
             // The target does not exist, so a write that followed the link would create it; the
             // check for "made" below would see that.
             std::filesystem::create_symlink(t.elsewhere() + "/made", t.file());
         }},
    };
    for (const Case &c : cases) {
        // Needed in each round, as the end of the loop removes the whole engine folder.
        std::filesystem::create_directories(folder());
        c.plant(*this);
        const std::string bytes = "KXHYPHC1 and the patterns";
        EXPECT_TRUE(KXCacheFile::write(folder(), file(), bytes.data(), bytes.size())) << c.what;
        EXPECT_TRUE(cacheFileTestIsPlainFile(file())) << c.what;
        EXPECT_EQ(cacheFileTestRead(file()), bytes) << c.what;
        EXPECT_EQ(cacheFileTestRead(precious()), "the owner's own bytes") << c.what;
        EXPECT_FALSE(std::filesystem::exists(elsewhere() + "/made")) << c.what;
        // No temporary is left beside it.
        int files = 0;
        // A leftover temporary would fail twice: by its name, and by making the count 2.
        for (const auto &entry : std::filesystem::directory_iterator(folder())) {
            EXPECT_EQ(entry.path().filename(), "en.cache") << c.what;
            ++files;
        }
        EXPECT_EQ(files, 1) << c.what;
        std::filesystem::remove_all(engine());
    }
    // A pipe at the name: replaced at once.
    std::filesystem::create_directories(folder());
    // Opening a pipe ordinarily blocks until its other end is opened, so a write that opened this
    // name directly could hang.
    PlantedFifo fifo(file());
    ASSERT_TRUE(fifo.planted());
    EXPECT_TRUE(KXCacheFile::write(folder(), file(), "x", 1));
    EXPECT_FALSE(fifo.waitedOn());
    EXPECT_TRUE(cacheFileTestIsPlainFile(file()));
}

// The folder and the one it is in are made when missing, and must be real
// folders: a link planted as either does not get the file written where it
// points.
TEST_F(KXCacheFileTest, AWriteGoesOnlyIntoARealFolder) {
    struct Case {
        const char *what;
        std::function<void(const KXCacheFileTest &)> plant;
        // Expected both as the result of write and as the answer to whether a plain file stands at
        // the name afterwards.
        bool written;
    };
    const Case cases[] = {
        {"both made", [](const KXCacheFileTest &) {}, true},
        {"the engine's folder there",
         [](const KXCacheFileTest &t) { std::filesystem::create_directories(t.engine()); }, true},
        {"the folder a link to another",
         [](const KXCacheFileTest &t) {
             std::filesystem::create_directories(t.engine());
             std::filesystem::create_directory_symlink(t.elsewhere(), t.folder());
         },
         false},
        {"the folder a dangling link",
         [](const KXCacheFileTest &t) {
             std::filesystem::create_directories(t.engine());
             std::filesystem::create_directory_symlink(t.elsewhere() + "/gone", t.folder());
         },
         false},
        {"the engine's folder a link to another",
         [](const KXCacheFileTest &t) {
             // Here folder() leads to elsewhere()/cache, which does not exist. Making it through
             // the link would add an entry to elsewhere(), and the count below would be 2.
             std::filesystem::create_directory_symlink(t.elsewhere(), t.engine());
         },
         false},
        {"the folder a file",
         [](const KXCacheFileTest &t) {
             std::filesystem::create_directories(t.engine());
             cacheFileTestWrite(t.folder(), "");
         },
         false},
    };
    for (const Case &c : cases) {
        c.plant(*this);
        EXPECT_EQ(KXCacheFile::write(folder(), file(), "abc", 3), c.written) << c.what;
        // lstat still follows links in the folders of the path, so a file written through a linked
        // folder would show up here as a plain file.
        EXPECT_EQ(cacheFileTestIsPlainFile(file()), c.written) << c.what;
        // Nothing new elsewhere: the owner's file alone.
        int files = 0;
        // Recursive, so that a file inside a newly made subfolder is found too.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(elsewhere())) {
            EXPECT_EQ(entry.path().string(), precious()) << c.what;
            ++files;
        }
        EXPECT_EQ(files, 1) << c.what;
        // remove_all deletes a link itself and not its target, so the owner's file outlives the
        // cases that link to its folder.
        std::filesystem::remove_all(engine());
    }
    // Nothing above the engine's folder is made, and no name outside the
    // folder is written.
    EXPECT_FALSE(
        KXCacheFile::write(myRoot + "/no/engine/cache", myRoot + "/no/engine/cache/f", "a", 1));
    EXPECT_FALSE(std::filesystem::exists(myRoot + "/no"));
    EXPECT_FALSE(KXCacheFile::write(folder(), elsewhere() + "/precious", "a", 1));
    // This name begins with the folder's path but climbs out of it: from engine/cache one ".."
    // gives engine, the next the root, and the rest leads to elsewhere/precious. Comparing the
    // beginnings of the paths would not notice.
    EXPECT_FALSE(KXCacheFile::write(folder(), folder() + "/../../elsewhere/precious", "a", 1));
    EXPECT_EQ(cacheFileTestRead(precious()), "the owner's own bytes");
}

// Only a regular file at the name itself is read; a link is not followed
// and a pipe not waited on.
TEST_F(KXCacheFileTest, AReadTakesOnlyARegularFileAtTheName) {
    std::filesystem::create_directories(folder());
    const std::string bytes = "sixteen bytes..!";
    // The link's target gets the same 16 bytes as the regular file, so the link case cannot be
    // refused for its size or content.
    cacheFileTestWrite(precious(), bytes);
    struct Case {
        const char *what;
        std::function<void(const KXCacheFileTest &)> plant;
        bool taken;
    };
    const Case cases[] = {
        {"a regular file",
         [&bytes](const KXCacheFileTest &t) { cacheFileTestWrite(t.file(), bytes); }, true},
        {"a link to one",
         [](const KXCacheFileTest &t) { std::filesystem::create_symlink(t.precious(), t.file()); },
         false},
        {"a folder", [](const KXCacheFileTest &t) { std::filesystem::create_directory(t.file()); },
         false},
        {"too short", [](const KXCacheFileTest &t) { cacheFileTestWrite(t.file(), "short"); },
         false},
    };
    for (const Case &c : cases) {
        c.plant(*this);
        std::shared_ptr<void> data;
        std::size_t size = 0;
        // With a minimum of 8, the 5 bytes of "short" are refused, while 16 bytes lie between 8
        // and 64 and are taken.
        EXPECT_EQ(KXCacheFile::read(file(), 8, 64, data, size), c.taken) << c.what;
        if (c.taken) {
            EXPECT_EQ(std::string(static_cast<const char *>(data.get()), size), bytes);
        }
        // Removes a file, a link or a folder alike, leaving the name free for the next case and
        // for the pipe.
        std::filesystem::remove_all(file());
    }
    PlantedFifo fifo(file());
    ASSERT_TRUE(fifo.planted());
    std::shared_ptr<void> data;
    std::size_t size = 0;
    // The minimum is 0 here, so a length of nothing is no reason to refuse; the refusal comes from
    // what stands at the name.
    EXPECT_FALSE(KXCacheFile::read(file(), 0, 64, data, size));
    EXPECT_FALSE(fifo.waitedOn());
}

} // namespace
