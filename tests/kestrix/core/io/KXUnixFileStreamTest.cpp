/*
 * Tests the two file streams against real files. The output stream collects its data in a
 * temporary file next to the target and puts it in the target's place on close, on destruction or
 * when opened again; the tests watch this through the names, contents and modes in the folder. The
 * input stream is tested for its position: what reads, skips, seeks and repeated opens do to it.
 * Failures are made real with a missing folder, a target that cannot be replaced and a file-size
 * limit in a child process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "KXUnixFileInputStream.h"
#include "KXUnixFileOutputStream.h"

namespace {

// Each test gets a folder of its own, so entries() can be compared with an exact list and a
// forgotten temporary file shows up at once.
class KXUnixFileStreamTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "kxstreamXXXXXX";
        // mkdtemp writes the final name over the six X's in place, so it needs the string's own
        // buffer.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        myFolder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(myFolder); }

    std::string path(const std::string &name) const { return myFolder + "/" + name; }

    static void writeFile(const std::string &filePath, const std::string &content) {
        // The unnamed stream is closed at the end of this statement, so the content is in the file
        // when the function returns.
        std::ofstream(filePath, std::ios::binary) << content;
    }
    // A missing file reads as an empty string, just like an empty one.
    static std::string readFile(const std::string &filePath) {
        std::ifstream in(filePath, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    static unsigned mode(const std::string &filePath) {
        struct stat status;
        // 0 stands for a missing file, so a comparison with 0600 fails for it too.
        return stat(filePath.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
    }
    // Names in the folder, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(myFolder)) {
            names.push_back(entry.path().filename().string());
        }
        // The iterator gives no fixed order. Sorted, a target comes before its temporary file,
        // whose name begins with the target's.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string myFolder;
};

TEST_F(KXUnixFileStreamTest, MissingFileDoesNotOpen) {
    KXUnixFileInputStream stream(path("missing"));
    EXPECT_FALSE(stream.open());
    EXPECT_EQ(stream.openedSize(), 0u);
    EXPECT_EQ(stream.offset(), 0u);
    char buffer[4];
    // Without an open file each call is harmless: reads give 0 bytes and the seek leaves the
    // offset at 0.
    EXPECT_EQ(stream.read(buffer, sizeof(buffer)), 0u);
    stream.seek(3, true);
    EXPECT_EQ(stream.offset(), 0u);
}

TEST_F(KXUnixFileStreamTest, ReadsSkipsAndSeeks) {
    writeFile(path("ten"), "0123456789");
    KXUnixFileInputStream stream(path("ten"));
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(stream.openedSize(), 10u);

    char buffer[100];
    EXPECT_EQ(stream.read(buffer, 100), 10u);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(stream.read(buffer, 100), 0u);

    // Opening again starts at 0 without another fopen.
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(stream.offset(), 0u);
    EXPECT_EQ(stream.read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "01234");
    // From offset 5 back to 2.
    stream.seek(-3, false);
    EXPECT_EQ(stream.offset(), 2u);
    EXPECT_EQ(stream.openedSize(), 10u);
    EXPECT_EQ(stream.offset(), 2u); // the size query does not move

    ASSERT_TRUE(stream.open());
    EXPECT_EQ(stream.read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "01234");

    // A relative seek right after a repeated open counts from 0.
    stream.read(buffer, 2);
    ASSERT_TRUE(stream.open());
    stream.seek(4, false);
    EXPECT_EQ(stream.offset(), 4u);
    EXPECT_EQ(stream.read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '4');

    // Skips: past the end the full count is reported.
    ASSERT_TRUE(stream.open());
    // A null buffer means skip. The file has 10 bytes, yet both the result and the offset say 20,
    // so a skip does not tell whether the end was reached; a read into a buffer does.
    EXPECT_EQ(stream.read(nullptr, 20), 20u);
    EXPECT_EQ(stream.offset(), 20u);
    stream.seek(1, true);
    EXPECT_EQ(stream.read(nullptr, 3), 3u);
    EXPECT_EQ(stream.read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '4');

    // close leaves the file open for the next user.
    stream.close();
    ASSERT_TRUE(stream.open());
    EXPECT_EQ(stream.read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "012");
}

TEST_F(KXUnixFileStreamTest, WriteReplacesTheTargetThroughATemporaryFile) {
    const std::string target = path("a.xml");
    writeFile(target, "old");
    // Unlike the 0600 checked at the end, so the test shows that the new file brings its own mode
    // and does not take over the old one.
    chmod(target.c_str(), 0644);
    {
        KXUnixFileOutputStream stream(target);
        ASSERT_TRUE(stream.open());
        const std::vector<std::string> during = entries();
        ASSERT_EQ(during.size(), 2u);
        EXPECT_EQ(during[0], "a.xml");
        const std::string temporary = during[1];
        // The target's name, a dot and six more characters.
        EXPECT_EQ(temporary.size(), std::string("a.xml.").size() + 6);
        EXPECT_EQ(temporary.compare(0, 6, "a.xml."), 0);
        EXPECT_EQ(mode(path(temporary)), 0600u);

        stream.write("new ", 4);
        stream.write(std::string("content"));
        EXPECT_EQ(readFile(target), "old"); // not before close
        EXPECT_TRUE(stream.close());
        EXPECT_FALSE(stream.close()); // nothing left to commit
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"a.xml"});
    EXPECT_EQ(readFile(target), "new content");
    EXPECT_EQ(mode(target), 0600u);
}

TEST_F(KXUnixFileStreamTest, DestructorCommitsAndOpenCommitsTheEarlierCycle) {
    {
        KXUnixFileOutputStream stream(path("b"));
        ASSERT_TRUE(stream.open());
        stream.write("first");
        // Opened again without a close: the first text must already be in the target here, before
        // the second cycle writes anything. The end of the block then commits the second.
        ASSERT_TRUE(stream.open());
        EXPECT_EQ(readFile(path("b")), "first");
        stream.write("second");
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"b"});
    EXPECT_EQ(readFile(path("b")), "second");
}

TEST_F(KXUnixFileStreamTest, OpenFailsInAMissingFolder) {
    KXUnixFileOutputStream stream(path("no/such/file"));
    EXPECT_FALSE(stream.open());
    // Writing to a stream that did not open has no effect, and close reports that nothing was
    // committed.
    stream.write("ignored");
    EXPECT_FALSE(stream.close());
    EXPECT_TRUE(entries().empty());
}

TEST_F(KXUnixFileStreamTest, OpeningLeavesTheUmaskAlone) {
    const mode_t saved = umask(027);
    KXUnixFileOutputStream stream(path("c"));
    ASSERT_TRUE(stream.open());
    // umask can only be read by setting it, so this call sets the same value again to learn what
    // the mask was after open.
    const mode_t during = umask(027);
    stream.write("x");
    EXPECT_TRUE(stream.close());
    umask(saved);
    EXPECT_EQ(during, 027u);
    EXPECT_EQ(mode(path("c")), 0600u);
}

TEST_F(KXUnixFileStreamTest, FailedRenameKeepsTheTargetAndRemovesTheTemporary) {
    // A target that is a folder with something in it cannot be replaced.
    const std::string target = path("folder");
    ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
    writeFile(target + "/inside", "kept");
    KXUnixFileOutputStream stream(target);
    ASSERT_TRUE(stream.open());
    stream.write("data");
    EXPECT_FALSE(stream.close());
    EXPECT_EQ(entries(), std::vector<std::string>{"folder"});
    EXPECT_EQ(readFile(target + "/inside"), "kept");
}

// The card filling up while a file is written, in a child process whose
// file-size limit stands for the full card. The child reports by exit-code
// bits: 1 the failed close reported success, 2 the target changed, 4 a
// temporary file was left behind, 8 a new cycle once there is room again
// did not commit, 16 the stream did not open.
int writeWithFileSizeLimit(const std::string &folder, const std::string &target,
                           std::size_t length) {
    // The limit holds for a whole process, so it is set in a child and the test process keeps its
    // own.
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // writes beyond the limit fail with EFBIG
        struct rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Only the soft limit is lowered, which lets the child raise it again later. Both lengths
        // used by the test are above 16 bytes.
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        int result = 0;
        KXUnixFileOutputStream stream(target);
        if (!stream.open()) {
            // _exit leaves at once, without running destructors or the exit handlers inherited
            // from the test program.
            _exit(16);
        }
        stream.write(std::string(length, 'n'));
        if (stream.close()) {
            result |= 1;
        }
        std::ifstream in(target, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        if (content.str() != "old content") {
            result |= 2;
        }
        // Counts the folder's entries; the target must be the only one.
        if (std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()) != 1) {
            result |= 4;
        }
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        // The same stream object is used again, so this also shows that a failed cycle does not
        // spoil the next.
        if (!stream.open()) {
            _exit(result | 16);
        }
        stream.write("after");
        if (!stream.close()) {
            result |= 8;
        }
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 means the child did not exit by itself, for example because a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(KXUnixFileStreamTest, FailedWriteKeepsTheOldContent) {
    // A short text fails only when the buffer is flushed at close, a long
    // one already in write.
    for (std::size_t length : {std::size_t(100), std::size_t(1) << 17}) {
        const std::string target = path("full.xml");
        writeFile(target, "old content");
        EXPECT_EQ(writeWithFileSizeLimit(myFolder, target, length), 0) << length;
        // The text comes from the child's second cycle, after the limit was raised; that the old
        // content survived the failed one was checked in the child, as bit 2.
        EXPECT_EQ(readFile(target), "after");
        EXPECT_EQ(entries(), std::vector<std::string>{"full.xml"});
    }
}

} // namespace
