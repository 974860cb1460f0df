/*
 * Runs the whole flow of joining a chosen access point against simulated device programs and
 * checks what reached the scripts, the configuration files and the screens. The rig's join()
 * builds a scan entry, wires every hook to a recorder and hands one NetworkState to both WifiPower
 * and WifiJoin. Power notices and flow calls land in the same screens list, so their relative
 * order can be compared. What the scripts did is read back from the recorded iwconfig runs, the
 * rewritten files and the device log.
 */
#include "WifiJoin.h"
#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "EssidScript.h"
#include "NetworkState.h"
#include "NetworkTestRoot.h"
#include "SimulatedBoard.h"
#include "SimulatedNetworkCommands.h"
#include "WifiApTable.h"
#include "WifiPower.h"
#include "WpaConfigFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The simulated programs (the essid script runs for real against the
// recording iwconfig), with the order of the steps and the screens' calls.
struct WifiJoinTestRig {
    // Declared first, so the test root exists before the simulated commands are built and outlives
    // them on destruction.
    NetworkTestRoot root;
    SimulatedNetworkCommands commands;
    NetworkState state;
    WifiJoin::Settings settings;
    std::vector<std::string> screens;
    bool acceptPassword = true;
    QString typed = QStringLiteral("s3cret pass");

    WifiJoinTestRig() { DeviceCommands::setInstance(&commands); }
    // The destructor body runs before the members go, so the global pointer is cleared while
    // commands still exists.
    ~WifiJoinTestRig() { DeviceCommands::setInstance(nullptr); }

    // The strings are copied with strcpy and no length check, so essid, key and security must fit
    // the fields of WifiApEntry.
    bool join(const char *essid, const char *key, const char *security) {
        WifiApEntry entry;
        std::memset(&entry, 0, sizeof entry);
        std::strcpy(entry.essid, essid);
        std::strcpy(entry.key, key);
        std::strcpy(entry.security, security);
        WifiPower::Hooks powerHooks;
        powerHooks.notice = [this](int kind, const char *text) {
            screens.push_back("notice " + std::to_string(kind) + " " + text);
        };
        WifiPower power(state, powerHooks);
        WifiJoin::Hooks hooks;
        hooks.runWepDialog = [this] {
            screens.push_back("wep dialog");
            settings.password = QStringLiteral("abcde");
        };
        // The typed text is handed over even when the entry is refused, so a test can tell whether
        // the flow honours the return value or just takes the text.
        hooks.askPassword = [this](QString &password) {
            screens.push_back("password");
            password = typed;
            return acceptPassword;
        };
        hooks.confirm = [this] { screens.push_back("confirm"); };
        hooks.showInfo = [this] { screens.push_back("info"); };
        hooks.saveSettings = [this] { screens.push_back("save"); };
        hooks.backToMenu = [this] { screens.push_back("menu"); };
        WifiJoin join(state, power, settings, hooks);
        // The entry holds the raw bytes while the displayed name is their Latin-1 decoding. For
        // UTF-8 "Caf\xc3\xa9" the two differ once encoded again, which shows which one the scripts
        // received.
        return join.connectAccessPoint(entry, QString::fromLatin1(essid));
    }

    // The network names iwconfig was given, in order.
    static std::vector<std::string> essids() {
        std::vector<std::string> names;
        // The three-word test also guards the quoting: "New 'one'" counts when it arrives as one
        // argument, but split at its space it would make four words and be left out.
        for (const auto &run : NetworkTestRoot::iwconfigRuns())
            if (run.size() == 3 && run[1] == "essid")
                names.push_back(run[2]);
        return names;
    }
};

} // namespace

TEST(WifiJoin, FirstAttemptJoinsTheChosenNetwork) {
    // The key field decides whether a secret is asked for: "wpa" with key "off" goes straight to
    // saving. With key "on", the security field picks the WEP dialog or the password prompt.
    struct Case {
        const char *security;
        const char *key;
        std::vector<std::string> calls; // the flow's own calls, without the notices
    } cases[] = {
        {"", "off", {"save", "confirm", "confirm", "info", "menu"}},
        {"wpa", "off", {"save", "confirm", "confirm", "info", "menu"}},
        {"wpa2", "on", {"password", "save", "confirm", "confirm", "info", "menu"}},
        {"wep", "on", {"wep dialog", "save", "confirm", "confirm", "info", "menu"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.security);
        WifiJoinTestRig rig;
        // Connected to another network before.
        rig.state.wifiPower = rig.state.wifiConnect = rig.state.netConnect = 1;
        // Leaves an earlier name in the essid script. Finding just the new name among the runs
        // proves the script was rewritten before it ran, and that it ran once.
        ASSERT_TRUE(EssidScript::write("Old"));
        ASSERT_TRUE(rig.join("New 'one'", c.key, c.security));
        EXPECT_EQ(WifiJoinTestRig::essids(), std::vector<std::string>{"New 'one'"});
        std::vector<std::string> calls;
        // Notices come from the power steps, which have their own tests, so entries starting with
        // these six letters are dropped before comparing.
        for (const std::string &s : rig.screens)
            if (s.compare(0, 6, "notice") != 0)
                calls.push_back(s);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(rig.settings.essid, QStringLiteral("New 'one'"));
        EXPECT_EQ(rig.settings.apMode, QString::fromLatin1(c.security));
    }
}

TEST(WifiJoin, WpaPasswordReachesTheConfigurationsAndNoLog) {
    WifiJoinTestRig rig;
    rig.state.wifiPower = 1;
    // The templates ship readable by everyone.
    for (const std::string &path : {NetworkPaths::wpaPskConfig(), NetworkPaths::wpa2PskConfig(),
                                    NetworkPaths::wpaSupplicantConfig()})
        ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(rig.join("Net", "on", "wpa"));
    // Once the passphrase is in them, only their owner may read them.
    for (const std::string &path : {NetworkPaths::wpaPskConfig(), NetworkPaths::wpa2PskConfig(),
                                    NetworkPaths::wpaSupplicantConfig()}) {
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries, leaving the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
    EXPECT_EQ(rig.settings.password, rig.typed);
    EXPECT_TRUE(
        NetworkTestRoot::read(NetworkPaths::wpaPskConfig()).contains("psk=\"s3cret pass\""));
    EXPECT_TRUE(
        NetworkTestRoot::read(NetworkPaths::wpaSupplicantConfig()).contains("ssid=\"Net\""));
    const QByteArray log = NetworkTestRoot::read(SimulatedBoard::deviceLog());
    // Finding the script's name proves the log was really written; without it, the missing
    // passphrase below would prove nothing.
    EXPECT_TRUE(log.contains("wpa.sh"));
    EXPECT_FALSE(log.contains("s3cret"));
}

TEST(WifiJoin, FailuresAndALeftPasswordEntry) {
    {
        // The first attempt fails at the address, the closing one joins.
        WifiJoinTestRig rig;
        rig.state.wifiPower = 1;
        // Makes the address script exit with 1 on every run, so the repeated attempt fails like
        // the first and the notice is counted twice.
        SimulatedBoard::apply("script auto3.sh 1");
        int attempts = 0;
        rig.screens.clear();
        EXPECT_FALSE(rig.join("A", "off", ""));
        for (const std::string &s : rig.screens)
            attempts += s == "notice 46 Wifi IP Address Setting Fail!!!";
        EXPECT_EQ(attempts, 2);
        EXPECT_EQ(rig.state.wifiConnect, 0);
        // The notice being last means that no confirmation, info page or return to the menu
        // follows a failed join.
        EXPECT_EQ(rig.screens.back(), "notice 46 Wifi IP Address Setting Fail!!!");
    }
    {
        // A left entry on a connected device writes nothing and keeps it.
        WifiJoinTestRig rig;
        rig.state.wifiPower = rig.state.wifiConnect = rig.state.netConnect = 1;
        rig.acceptPassword = false;
        const QByteArray before = NetworkTestRoot::read(NetworkPaths::wpaPskConfig());
        // True although nothing was joined, as the earlier connection still stands. The list below
        // has no "save" and one "confirm" where a completed join has two.
        EXPECT_TRUE(rig.join("B", "on", "wpa2"));
        EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpaPskConfig()), before);
        EXPECT_EQ(rig.screens, (std::vector<std::string>{"password", "confirm", "info", "menu"}));
        // The prompt did fill in its text before refusing, so an empty password here means the
        // refused text was dropped.
        EXPECT_TRUE(rig.settings.password.isEmpty());
    }
}

TEST(WifiJoin, TheScriptsNameTheNetworkByTheBytesTheScanGave) {
    // The screen shows a name decoded by the interface's language; the
    // scripts get the scan's bytes all the same: UTF-8, GBK or Latin-1.
    for (const char *essid : {"Caf\xc3\xa9 \xe2\x98\x95", "\xd6\xd0\xce\xc4 net", "Gar\xe7on"}) {
        SCOPED_TRACE(essid);
        WifiJoinTestRig rig;
        rig.state.wifiPower = 1;
        ASSERT_TRUE(rig.join(essid, "on", "wpa2"));
        EXPECT_EQ(WifiJoinTestRig::essids(), std::vector<std::string>{essid});
        EXPECT_TRUE(NetworkTestRoot::read(NetworkPaths::wpaSupplicantConfig())
                        .contains(QByteArray::fromStdString(WpaConfigFiles::ssidLine(essid))));
        // Spells the quoted line out by hand, so a mistake in ssidLine(), which the check above
        // relies on, cannot hide itself.
        EXPECT_TRUE(NetworkTestRoot::read(NetworkPaths::wpaSupplicantConfig())
                        .contains(QByteArray("ssid=\"") + essid + "\""));
    }
}
