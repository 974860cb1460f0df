/*
 * Checks the order of the programs, control requests, notices, timer calls and waits by which
 * Wi-Fi is powered, connected and switched off. One board object stands in for both DeviceCommands
 * and DeviceControl, and the hooks write to its steps list too, so a single comparison covers the
 * order across all of them. Each power() call makes a new WifiPower, and what carries over between
 * calls is the rig's NetworkState. Tests choose failures through the statuses map and clear steps
 * between phases.
 */
#include "WifiPower.h"
#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "DevicePaths.h"
#include "NetworkState.h"
#include "NetworkTestRoot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Records the programs run and the control requests sent; each program
// exits as the test says (0 by default, -1: could not start).
class WifiPowerTestBoard : public DeviceCommands, public DeviceControl {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override {
        // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1 wraps
        // to 0, so the whole name is kept.
        std::string name = program.substr(program.rfind('/') + 1);
        for (const std::string &a : arguments)
            name += " " + a;
        steps.push_back(name);
        // The lookup uses the name with its arguments, so a status for killall would have to be
        // filed under "killall -9 udhcpc", not "killall".
        const auto it = statuses.find(name);
        return it == statuses.end() ? 0 : it->second;
    }
    // Leaves no step, so the expected lists say nothing about when file systems are synced.
    void syncFileSystems() override {}
    bool installCopy(const std::string &, const std::string &) override { return false; }
    bool send(int request, int value) override {
        steps.push_back("ioctl " + std::to_string(request) + " " + std::to_string(value));
        return true;
    }
    bool query(int, int &) override { return false; }

    std::vector<std::string> steps;
    std::map<std::string, int> statuses;
};

struct WifiPowerTestRig {
    NetworkTestRoot root;
    WifiPowerTestBoard board;
    NetworkState state;
    int waited = 0;

    WifiPowerTestRig() {
        DeviceCommands::setInstance(&board);
        DeviceControl::setInstance(&board);
    }
    // Both globals point at the board member, so they are cleared here before it is destroyed.
    ~WifiPowerTestRig() {
        DeviceCommands::setInstance(nullptr);
        DeviceControl::setInstance(nullptr);
    }
    // The hooks capture this rig, so the returned object must not outlive it.
    WifiPower power(bool arm2416 = false) {
        WifiPower::Hooks hooks;
        hooks.notice = [this](int kind, const char *text) {
            // An empty text adds no trailing space, which is why a bare notice reads "notice 38"
            // in the lists.
            board.steps.push_back("notice " + std::to_string(kind) +
                                  (*text ? std::string(" ") + text : ""));
        };
        hooks.stopMainTimer = [this] { board.steps.push_back("timer stop"); };
        hooks.startMainTimer = [this] { board.steps.push_back("timer start"); };
        // Records the delay and returns at once, so the expected waits cost the tests no time.
        hooks.wait = [this](int ms) {
            waited += ms;
            board.steps.push_back("wait " + std::to_string(ms));
        };
        hooks.arm2416 = arm2416;
        return WifiPower(state, hooks);
    }
};

using WifiPowerSteps = std::vector<std::string>;

} // namespace

TEST(WifiPower, ConnectRunsTheStepsInOrder) {
    // An exit status of 1 and a failed start (-1) count differently: wep.sh exiting with 1 still
    // leads to a connection, while wpa.sh that cannot start ends the attempt. For auto2.sh and
    // auto3.sh an exit of 1 is already a failure. An empty password skips the security script even
    // when the security is "wpa", and a password with empty security runs wep.sh.
    struct Case {
        const char *name;
        const char *password;
        const char *security;
        std::map<std::string, int> statuses;
        bool result;
        int wifiConnect;
        WifiPowerSteps steps; // after the power-up
    } cases[] = {
        {"wpa",
         "secret",
         "wpa2",
         {},
         true,
         1,
         {"wpa.sh", "notice 46 Wifi Protocol Setting Successfully!!!", "wait 1000", "auto2.sh",
          "notice 46 Wifi Essid Setting Successfully!!!", "auto3.sh",
          "notice 46 Wifi IP Address Setting Successfully!!!", "timer start"}},
        {"wep failing still shows success",
         "abcde",
         "",
         {{"wep.sh", 1}},
         true,
         1,
         {"wep.sh", "notice 46 Wifi Protocol Setting Successfully!!!", "wait 1000", "auto2.sh",
          "notice 46 Wifi Essid Setting Successfully!!!", "auto3.sh",
          "notice 46 Wifi IP Address Setting Successfully!!!", "timer start"}},
        {"open",
         "",
         "wpa",
         {},
         true,
         1,
         {"wait 1000", "auto2.sh", "notice 46 Wifi Essid Setting Successfully!!!", "auto3.sh",
          "notice 46 Wifi IP Address Setting Successfully!!!", "timer start"}},
        {"security script cannot start",
         "k",
         "wpa",
         {{"wpa.sh", -1}},
         false,
         0,
         {"wpa.sh", "notice 46 Wifi Protocol Setting Fail!!!", "notice 46 Connect Net Overtime!!!",
          "timer start"}},
        {"essid fails",
         "",
         "",
         {{"auto2.sh", 1}},
         false,
         0,
         {"wait 1000", "auto2.sh", "notice 46 Wifi Essid Setting Fail!!!",
          "notice 46 Connect Net Overtime!!!", "timer start"}},
        {"address fails",
         "",
         "",
         {{"auto3.sh", 1}},
         false,
         0,
         {"wait 1000", "auto2.sh", "notice 46 Wifi Essid Setting Successfully!!!", "auto3.sh",
          "notice 46 Wifi IP Address Setting Fail!!!", "timer start"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WifiPowerTestRig rig;
        rig.board.statuses = c.statuses;
        WifiPower power = rig.power();
        EXPECT_EQ(power.connect(QString::fromUtf8(c.password), QString::fromUtf8(c.security)),
                  c.result);
        // Every case starts with the power flag at 0, so these power-up steps come first in all of
        // them.
        WifiPowerSteps expected = {"timer stop", "ioctl 119 1", "auto.sh", "notice 38"};
        expected.insert(expected.end(), c.steps.begin(), c.steps.end());
        EXPECT_EQ(rig.board.steps, expected);
        // Power stays on even when a later step failed; the two connection flags below alone
        // follow the result.
        EXPECT_EQ(rig.state.wifiPower, 1);
        EXPECT_EQ(rig.state.wifiConnect, c.wifiConnect);
        EXPECT_EQ(rig.state.netConnect, c.wifiConnect);
    }
}

TEST(WifiPower, ConnectedAlreadyOrPowerUpFailing) {
    WifiPowerTestRig rig;
    rig.state.wifiPower = 1;
    // netConnect alone makes connect() return early with success: no script runs, but the main
    // timer is still stopped and started again.
    rig.state.netConnect = 1;
    EXPECT_TRUE(rig.power().connect("k", "wpa"));
    EXPECT_EQ(rig.board.steps, (WifiPowerSteps{"timer stop", "timer start"}));
    rig.board.steps.clear();
    // Resets the flags, as netConnect left at 1 would end the next connect() before the driver is
    // loaded.
    rig.state = NetworkState();
    rig.board.statuses = {{"auto.sh", -1}};
    EXPECT_FALSE(rig.power().connect("k", "wpa"));
    EXPECT_EQ(rig.board.steps,
              (WifiPowerSteps{"timer stop", "ioctl 119 1", "auto.sh",
                              "notice 46 Loading Wifi Driver Fail!!!",
                              "notice 46 Connect Net Overtime!!!", "timer start"}));
    EXPECT_EQ(rig.state.wifiPower, 0);
    // An address step failing clears a connection flag that was set.
    rig.board.steps.clear();
    rig.board.statuses = {{"auto3.sh", 1}};
    rig.state.wifiPower = 1;
    // netConnect is still 0, so this flag by itself does not trigger the early return and the
    // steps do run.
    rig.state.wifiConnect = 1;
    EXPECT_FALSE(rig.power().connect("", ""));
    EXPECT_EQ(rig.state.wifiConnect, 0);
}

TEST(WifiPower, PowerOffAndOnAndTheDriverTest) {
    WifiPowerTestRig rig;
    // With the power flag at 0 there is nothing to switch off: success, and no program is run.
    EXPECT_TRUE(rig.power().powerOff());
    EXPECT_TRUE(rig.board.steps.empty());
    rig.state.wifiPower = rig.state.wifiConnect = rig.state.netConnect = 1;
    // If the driver removal cannot even start, the power-off is given up and the power flag stays
    // at 1, so it can be tried again.
    rig.board.statuses = {{"rm.sh", -1}};
    EXPECT_FALSE(rig.power().powerOff());
    EXPECT_EQ(rig.state.wifiPower, 1);
    rig.board.steps.clear();
    // A removal script that runs but exits with 3 is accepted, and so is a wifi_power_off that
    // cannot start; the flags are cleared all the same.
    rig.board.statuses = {{"rm.sh", 3}, {"wifi_power_off", -1}};
    EXPECT_TRUE(rig.power().powerOff());
    EXPECT_EQ(rig.board.steps, (WifiPowerSteps{"killall -9 udhcpc", "killall -9 wpa_supplicant",
                                               "rm.sh", "wait 1000", "wifi_power_off"}));
    EXPECT_EQ(rig.state.wifiPower + rig.state.wifiConnect + rig.state.netConnect, 0);

    // Driver listed (last line, no line feed) while powered: off, 2 s, on.
    QDir().mkpath(QString::fromStdString(DeviceRoot::map("/proc")));
    NetworkTestRoot::writeFile(NetworkPaths::kernelModules(), "usbcore 1 0\ngspi 12 0 - Live");
    EXPECT_TRUE(WifiPower::checkWifiMod());
    // The module name is matched with its case, and a module list that does not exist counts as
    // not loaded.
    EXPECT_FALSE(WifiPower::checkMod(NetworkPaths::kernelModules(), "GSPI"));
    EXPECT_FALSE(WifiPower::checkMod(NetworkPaths::kernelModules() + ".missing", "gspi"));
    rig.board.steps.clear();
    rig.board.statuses.clear();
    rig.state.wifiPower = 1;
    // A loaded driver with the power flag set forces a full restart: the complete power-off
    // sequence, a further 2000 ms, then the normal power-up.
    EXPECT_TRUE(rig.power(true).powerOn());
    EXPECT_EQ(rig.board.steps, (WifiPowerSteps{"killall -9 udhcpc", "killall -9 wpa_supplicant",
                                               "rm.sh", "wait 1000", "wifi_power_off", "wait 2000",
                                               "ioctl 119 1", "auto.sh", "notice 38"}));
    // The first argument matches the arm2416 hook given to power(); the second selects one of two
    // folders, and both must exist afterwards.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(NetworkPaths::storeFolder(true, true))).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(NetworkPaths::storeFolder(true, false))).isDir());
    // Driver not listed but still powered: only the store folders.
    QFile::remove(QString::fromStdString(NetworkPaths::kernelModules()));
    rig.board.steps.clear();
    // The power flag is still 1 from the restart above, so without a listed driver powerOn()
    // succeeds without running anything.
    EXPECT_TRUE(rig.power().powerOn());
    EXPECT_TRUE(rig.board.steps.empty());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(NetworkPaths::storeFolder(false, true))).isDir());
}
