#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DeviceRoot.h"
#include "NetworkPaths.h"
#include "SimulatedBoard.h"
#include "SimulatedNetworkCommands.h"

namespace {

std::string simulatedNetworkCommandsTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SimulatedNetworkCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = DeviceRoot::root();
        folder_ = testing::TempDir() + "simulated-network-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an earlier run under the same test name would otherwise count as results.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DeviceRoot::setRoot(folder_);
        std::filesystem::create_directories(NetworkPaths::vendorFolder());
    }
    void TearDown() override {
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    std::string saved_;
    std::string folder_;
};

} // namespace

TEST_F(SimulatedNetworkCommandsTest, StandInsExitAsTheControlFifoSaid) {
    SimulatedNetworkCommands commands;
    EXPECT_EQ(commands.run(NetworkPaths::addressScript(), {}), 0);
    EXPECT_EQ(simulatedNetworkCommandsTestRead(NetworkPaths::wifiAddressFile()), "192.168.1.100\n");
    const struct {
        const char *line;
        bool known;
    } lines[] = {
        {"script auto3.sh 1", true},     {"script wpa.sh -1", true},
        {"wifi address 10.0.0.7", true}, {"script auto3.sh", false},
        {"script wep.sh 1", false},      {"script tg.sh 256", false},
        {"script tg.sh x", false},       {"wifi address 1.2.3.4;x", false},
        {"wifi address ", false},
    };
    for (const auto &l : lines)
        EXPECT_EQ(SimulatedBoard::apply(l.line), l.known) << l.line;
    // The first run wrote this file, so it has to go before its absence can show that a failing
    // run writes none.
    std::remove(NetworkPaths::wifiAddressFile().c_str());
    EXPECT_EQ(commands.run(NetworkPaths::addressScript(), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(NetworkPaths::wifiAddressFile()));
    EXPECT_EQ(commands.run(NetworkPaths::wpaScript(), {}), -1);
    EXPECT_EQ(commands.run(NetworkPaths::modemPower(), {"1"}), 0);
    SimulatedBoard::apply("script auto3.sh 0");
    EXPECT_EQ(commands.run(NetworkPaths::addressScript(), {}), 0);
    EXPECT_EQ(simulatedNetworkCommandsTestRead(NetworkPaths::wifiAddressFile()), "10.0.0.7\n");
    const std::string log = simulatedNetworkCommandsTestRead(SimulatedBoard::deviceLog());
    EXPECT_NE(log.find("{\"service\":\"network\",\"call\":\"run\",\"args\":[\"3G_power_on_off\","
                       "\"1\"],\"result\":0}"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\"args\":[\"wpa.sh\"],\"result\":-1"), std::string::npos);
}

TEST_F(SimulatedNetworkCommandsTest, GeneratedScriptsRunForReal) {
    std::ofstream(NetworkPaths::essidScript())
        << "#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran\"\nexit 3\n";
    SimulatedNetworkCommands commands;
    EXPECT_EQ(commands.run(NetworkPaths::essidScript(), {}), 3);
    EXPECT_EQ(simulatedNetworkCommandsTestRead(DeviceRoot::dataRoot() + "ran"), "ran\n");
    EXPECT_GT(commands.run(NetworkPaths::wepScript(), {}), 0); // none written yet
}
