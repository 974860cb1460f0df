#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "BackgroundThreads.h"
#include "DeviceRoot.h"
#include "FileSystemFlush.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"

namespace {

using FileSystemFlushClock = std::chrono::steady_clock;

long long fileSystemFlushTestMs(FileSystemFlushClock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(FileSystemFlushClock::now() -
                                                                 since)
        .count();
}

// The flushes the simulated board logged: one JSON line each as it ends.
int fileSystemFlushTestLogged() {
    std::ifstream in(SimulatedBoard::deviceLog());
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.find("\"service\":\"commands\",\"call\":\"sync\"") != std::string::npos;
    }
    return count;
}

// A device root of its own whose board takes flushMs for each flush.
class FileSystemFlushTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileSystemFlush::waitIdle(10000));
        saved_ = DeviceRoot::root();
        folder_ =
            ScratchFolder::make(std::string("file-system-flush-") +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DeviceRoot::setRoot(folder_);
        ASSERT_TRUE(SimulatedBoard::apply("flush " + std::to_string(FlushMs)));
    }
    void TearDown() override {
        EXPECT_TRUE(FileSystemFlush::waitIdle(10000));
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    static constexpr int FlushMs = 400;
    std::string saved_;
    std::string folder_;
};

} // namespace

TEST_F(FileSystemFlushTest, RequestsReturnAtOnceAndThoseDuringAFlushShareTheNext) {
    const FileSystemFlushClock::time_point start = FileSystemFlushClock::now();
    FileSystemFlush::request();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The first flush is running: these three come after it and are served
    // by one more.
    for (int i = 0; i < 3; ++i) {
        FileSystemFlush::request();
    }
    EXPECT_LT(fileSystemFlushTestMs(start), FlushMs / 2);
    EXPECT_EQ(0, fileSystemFlushTestLogged());
    ASSERT_TRUE(FileSystemFlush::waitIdle(10000));
    EXPECT_GE(fileSystemFlushTestMs(start), 2 * FlushMs);
    EXPECT_EQ(2, fileSystemFlushTestLogged());
}

TEST_F(FileSystemFlushTest, AWaitedFlushBeginsAfterTheCall) {
    const long long before = FileSystemFlush::flushesDone();
    FileSystemFlush::request();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The running flush may have passed what the caller wrote: the wait
    // lasts until a flush begun after it has ended.
    const FileSystemFlushClock::time_point start = FileSystemFlushClock::now();
    FileSystemFlush::flushAndWait();
    EXPECT_GE(fileSystemFlushTestMs(start), FlushMs + FlushMs / 2);
    EXPECT_EQ(2, fileSystemFlushTestLogged());
    EXPECT_EQ(before + 2, FileSystemFlush::flushesDone());
    // With nothing running, one flush of its own.
    FileSystemFlush::flushAndWait();
    EXPECT_EQ(3, fileSystemFlushTestLogged());
}

TEST_F(FileSystemFlushTest, TheBoardTakesOnlyFlushTimesUpToAMinute) {
    for (const char *line : {"flush -1", "flush 60001", "flush", "flush 2s"}) {
        EXPECT_FALSE(SimulatedBoard::apply(line)) << line;
    }
    EXPECT_EQ(FlushMs, SimulatedBoard::readState("flush_ms", -1));
    EXPECT_TRUE(SimulatedBoard::apply("flush 0"));
    const FileSystemFlushClock::time_point start = FileSystemFlushClock::now();
    FileSystemFlush::flushAndWait();
    EXPECT_LT(fileSystemFlushTestMs(start), FlushMs);
    EXPECT_EQ(1, fileSystemFlushTestLogged());
}

// A flush is the board's of the root it was asked in: a test that puts
// another root in place before the flush has ended (and removes the first
// root) finds nothing of it in its own, and the flush never reads the root
// being replaced.
TEST_F(FileSystemFlushTest, AFlushEndsInTheRootItWasAskedIn) {
    const std::string other = folder_ + "-other";
    std::filesystem::remove_all(other);
    std::filesystem::create_directories(other);
    FileSystemFlush::request();
    DeviceRoot::setRoot(other);
    ASSERT_TRUE(FileSystemFlush::waitIdle(10000));
    const int inOther = fileSystemFlushTestLogged();
    DeviceRoot::setRoot(folder_);
    EXPECT_EQ(0, inOther);
    EXPECT_EQ(1, fileSystemFlushTestLogged());
    std::filesystem::remove_all(other);
}

// Finished with the program's other threads (power off, restart), the
// flusher has ended every flush asked for; a flush asked for afterwards
// still runs.
TEST_F(FileSystemFlushTest, FinishedThreadsHaveEndedTheirFlushes) {
    FileSystemFlush::request();
    BackgroundThreads::finishAll();
    EXPECT_EQ(1, fileSystemFlushTestLogged());
    FileSystemFlush::request();
    ASSERT_TRUE(FileSystemFlush::waitIdle(10000));
    EXPECT_EQ(2, fileSystemFlushTestLogged());
}
