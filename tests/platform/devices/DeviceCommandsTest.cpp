/*
 * Checks how programs are started and files are copied on the device. The real commands are run
 * against /bin/sh to show that arguments arrive unsplit and exit statuses come back, and the
 * simulated ones to show that they start nothing. The copy test works in a scratch folder and
 * looks at the target after a success and after failures.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DeviceCommands.h"
#include "RealDeviceCommands.h"
#include "ScratchFolder.h"
#include "SimulatedDeviceCommands.h"

namespace {

// A file that cannot be opened reads as an empty string.
std::string deviceCommandsTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(DeviceCommands, ProgramsRunWithTheirArgumentsAndNoShell) {
    RealDeviceCommands real;
    const std::string folder = ScratchFolder::make("device-commands");
    std::filesystem::create_directories(folder);
    // In the call below "sh" becomes the shell's $0 and the last argument its $1. The script
    // compares $1 with the same text, so status 0 means it arrived in one piece.
    const std::string marker = folder + "/marker";
    // An argument that a shell would run stays one argument.
    EXPECT_EQ(0, real.run("/bin/sh", {"-c", "test \"$1\" = 'a; touch " + marker + "'", "sh",
                                      "a; touch " + marker}));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(3, real.run("/bin/sh", {"-c", "exit 3"}));
    // A program that cannot be started gives 127, the status a shell uses for a command it does
    // not find.
    EXPECT_EQ(127, real.run(folder + "/no-such-program", {}));

    SimulatedDeviceCommands simulated;
    EXPECT_EQ(0, simulated.run(folder + "/no-such-program", {"-x"}));
    std::filesystem::remove_all(folder);
}

TEST(DeviceCommands, CopiesReplaceTheTargetWhole) {
    const std::string folder = ScratchFolder::make("device-copies");
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // copy reads them.
    std::ofstream(folder + "/source", std::ios::binary) << std::string(100000, 'n');
    std::ofstream(folder + "/target", std::ios::binary) << "old";
    EXPECT_TRUE(DeviceCommands::instance().installCopy(folder + "/source", folder + "/target"));
    EXPECT_EQ(std::string(100000, 'n'), deviceCommandsTestRead(folder + "/target"));
    // The copy must not leave its partial file beside the target.
    EXPECT_FALSE(std::filesystem::exists(folder + "/target.part"));
    // A source that cannot be read leaves the target as it was.
    EXPECT_FALSE(DeviceCommands::copyAtomically(folder + "/missing", folder + "/target"));
    EXPECT_EQ(std::string(100000, 'n'), deviceCommandsTestRead(folder + "/target"));
    EXPECT_FALSE(DeviceCommands::copyAtomically(folder + "/source", folder + "/no-folder/target"));
    std::filesystem::remove_all(folder);
}
