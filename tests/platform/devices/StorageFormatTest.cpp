/*
 * Checks volume labels, the simulated card format and the simulated clock. Labels are tested as
 * plain text conversion. The format test then makes a card image and has the system's own FAT
 * tools read it back, so the result does not rest on the formatter's return value alone. The
 * fixture moves the process-wide device root to an emptied scratch folder for each of its tests
 * and restores it afterwards, which keeps card, log and clock state apart.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "DeviceRoot.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"
#include "SimulatedStorageFormat.h"
#include "StorageFormat.h"
#include "SystemClock.h"

namespace {

std::string storageFormatTestRead(const std::string &path) {
    // Opening at the end makes tellg give the file size. For a file that cannot be opened it gives
    // -1, which the clamp turns into 0, so the caller gets an empty string.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(&bytes[0], std::streamsize(bytes.size()));
    return bytes;
}

// What a tool prints, and its exit status.
std::string storageFormatTestOutput(const std::string &command, int &status) {
    std::string output;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[256];
    // Each read takes at most 255 characters, and a longer line simply arrives in several pieces
    // that join up again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // This is a wait status, not a plain exit code. Zero still means a normal exit with 0, but
    // other values need WEXITSTATUS.
    status = ::pclose(pipe);
    return output;
}

class StorageFormatTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = DeviceRoot::root();
        folder_ =
            ScratchFolder::make(std::string("storage-format-") +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DeviceRoot::setRoot(folder_);
    }
    void TearDown() override {
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    std::string saved_;
    std::string folder_;
};

} // namespace

TEST(StorageFormatLabelTest, LabelsAreWhatMkfsFatAccepts) {
    // A label holds at most 11 characters, so "My Reader 2026" ends after its first 2. Refused
    // characters, control characters, bytes outside ASCII and a leading space each become one
    // underscore, so length is kept; an inner space and letter case stay.
    const char *cases[][2] = {
        {"Quillo", "Quillo"},
        {"My Reader 2026", "My Reader 2"},
        {"a?b*c\"d", "a_b_c_d"},
        {"a/b.c:d|e", "a_b_c_d_e"},
        {"<>+,;=[]\\", "_________"},
        {" lead", "_lead"},
        {"in side", "in side"},
        {"A$B`C'D", "A$B`C'D"},
        {"caf\xe9", "caf_"},
        {"tab\there", "tab_here"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StorageFormat::fatVolumeLabel(c[0]), std::string(c[1])) << c[0];
    }
}

TEST_F(StorageFormatTest, TheSimulatedCardIsFormattedWithTheLabelAndItsFolderEmptied) {
    const std::string image = SimulatedStorageFormat::imagePath("/dev/mmcblk0p1");
    EXPECT_EQ(image, DeviceRoot::map("/sim/card.img"));
    std::filesystem::create_directories(DeviceRoot::map("/sim/card/books"));
    std::ofstream(DeviceRoot::map("/sim/card/books/a.txt")) << "text";
    // Quotes and a command substitution are in the raw text on purpose: if a shell expanded any of
    // it during formatting, the label read back would differ from this one.
    const std::string label = StorageFormat::fatVolumeLabel("Reader \"$(x)\"");
    EXPECT_EQ(StorageFormat::instance().formatVfat("/dev/mmcblk0p1", label), 0);
    EXPECT_TRUE(std::filesystem::is_empty(DeviceRoot::map("/sim/card")));
    int status = 0;
    const std::string read = storageFormatTestOutput("/sbin/fatlabel '" + image + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read, label + "\n");
    // With -n the checker only reports and leaves the image as it is.
    storageFormatTestOutput("/sbin/fsck.fat -n '" + image + "' >/dev/null 2>&1", status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(storageFormatTestRead(SimulatedBoard::deviceLog()).find("\"format\""),
              std::string::npos);

    // A label the formatter refuses fails the step and empties nothing.
    std::ofstream(DeviceRoot::map("/sim/card/kept.txt")) << "kept";
    const std::string before = storageFormatTestRead(image);
    // The label goes in directly, without fatVolumeLabel, because that would have turned the
    // question mark into an underscore and made it acceptable.
    EXPECT_NE(StorageFormat::instance().formatVfat("/dev/mmcblk0p1", "bad?label"), 0);
    EXPECT_TRUE(std::filesystem::exists(DeviceRoot::map("/sim/card/kept.txt")));
    EXPECT_EQ(storageFormatTestRead(image), before);
}

TEST_F(StorageFormatTest, TheSimulatedClockKeepsAnOffsetAndRefusesDaysThatDoNotExist) {
    SystemClock &clock = SystemClock::instance();
    EXPECT_TRUE(clock.setLocalTime(2028, 2, 29, 16, 5, 0));
    int64_t expected = 0;
    ASSERT_TRUE(SystemClock::localToEpoch(2028, 2, 29, 16, 5, 0, expected));
    const int64_t now = clock.nowMsecsSinceEpoch() / 1000;
    // The clock keeps running after it is set, so up to two seconds of drift are allowed.
    EXPECT_GE(now, expected);
    EXPECT_LE(now, expected + 2);
    EXPECT_TRUE(std::filesystem::exists(SimulatedBoard::stateFile("clock_offset")));
    // Each row breaks one rule: 29 February outside a leap year, 31 April, month 13, hour 24 and
    // year 0.
    const int refused[][6] = {{2027, 2, 29, 0, 0, 0},
                              {2026, 4, 31, 0, 0, 0},
                              {2026, 13, 1, 0, 0, 0},
                              {2026, 1, 1, 24, 0, 0},
                              {0, 1, 1, 0, 0, 0}};
    for (const auto &r : refused) {
        EXPECT_FALSE(clock.setLocalTime(r[0], r[1], r[2], r[3], r[4], r[5])) << r[0] << "-" << r[1];
    }
    // The refused sets changed nothing.
    EXPECT_LE(clock.nowMsecsSinceEpoch() / 1000 - expected, 2);
}
