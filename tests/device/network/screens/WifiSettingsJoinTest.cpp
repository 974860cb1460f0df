/*
 * Drives a WifiSettings screen, and the WifiInfo dialog alone, by key codes against simulated
 * programs, and checks what a join leaves behind: settings, network state, script runs, config
 * files, dialogs and the screen's mode. A test builds its NetworkScreensTestRig first, then the
 * cells and globals, and then the screen, so the rig's destructor puts the saved globals back
 * after the screen is gone. Typed text comes from the rig's askText hook. Modal dialogs are
 * answered by the rig's timer while the key press is still being handled, so one key call covers a
 * whole join and its results can be checked right after it.
 */
#include "MainWindow.h"
#include "MenuGlobals.h"
#include "NetworkScreensTestRig.h"
#include "StoreRequest.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

// Compares whole lines, and the rig notes a run as name plus arguments: "rm.sh" matches a run
// without arguments and not "rm.sh x".
bool wifiSettingsJoinSaw(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST(WifiSettingsJoin, AWpaNetworkTakesTheTypedPassword) {
    NetworkScreensTestRig rig;
    // The fields are separated by tabs. The second name carries a command substitution, a space
    // and a quote, so a script that put it into a shell line unquoted would change or split it.
    rig.cells("Cafe\t40\t-70\topen\nHome $(x)'s\t70\t-60\twpa2\n");
    rig.typed = QStringLiteral("s3cret pass");
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    NetworkScreensTestRig::key(&screen, 12); // row 2
    EXPECT_EQ(rig.asked, 1);
    EXPECT_EQ(systemStatusInfo.WifiEssid, QStringLiteral("Home $(x)'s"));
    EXPECT_EQ(systemStatusInfo.WifiApmode, QStringLiteral("wpa2"));
    EXPECT_EQ(systemStatusInfo.WifiPassword, QStringLiteral("s3cret pass"));
    EXPECT_EQ(NetworkState::instance().wifiConnect, 1);
    // The security, name and address steps in order, the name as one word.
    const std::vector<std::string> steps = {"wpa.sh", "auto2.sh", "auto3.sh"};
    // Reduces each noted run to its program name and keeps the three steps, so other programs in
    // between do not matter, while a step run twice or out of order fails the comparison. For a
    // run without arguments find gives npos and substr returns the whole line.
    std::vector<std::string> seen;
    for (const std::string &run : rig.commands.runs)
        if (std::find(steps.begin(), steps.end(), run.substr(0, run.find(' '))) != steps.end())
            seen.push_back(run.substr(0, run.find(' ')));
    EXPECT_EQ(seen, steps);
    // essids() takes runs of exactly three words. A name split at its space would make four words
    // and be left out, so this list would come back empty.
    EXPECT_EQ(NetworkScreensTestRig::essids(), std::vector<std::string>{"Home $(x)'s"});
    const QByteArray config = NetworkTestRoot::read(NetworkPaths::wpa2PskConfig());
    EXPECT_TRUE(config.contains("psk=\"s3cret pass\"")) << config.toStdString();
    // Two confirmations, the information dialog with the address, the menu.
    EXPECT_EQ(
        std::count(rig.notices.begin(), rig.notices.end(), "46 Wifi Settings Successfully!!!"), 2);
    // The password came through the hook and not through a dialog, so the information dialog is
    // the single entry.
    EXPECT_EQ(rig.modals, std::vector<std::string>{"info 192.168.1.100"});
    EXPECT_EQ(screen.mode(), 1);
    // The password went nowhere else.
    for (const std::string &line : rig.notices)
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    // Runs are noted with their arguments, so a password handed over on a command line would show
    // up here.
    for (const std::string &line : rig.commands.runs)
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST(WifiSettingsJoin, ALeftPasswordEntryKeepsTheListAndTheFiles) {
    NetworkScreensTestRig rig;
    rig.cells("Home\t70\t-60\twpa\n");
    // The hook still writes rig.typed, here an empty text, before it reports the refusal. The old
    // password checked below therefore also shows that text from a refused entry is not taken
    // over.
    rig.acceptTyped = false;
    systemStatusInfo.WifiPassword = QStringLiteral("old one");
    // Read before the screen exists, as the state that the file must still have after the refused
    // entry.
    const QByteArray config = NetworkTestRoot::read(NetworkPaths::wpaPskConfig());
    // The address step fails, so the closing attempt fails as well.
    SimulatedBoard::apply("script auto3.sh 1");
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    NetworkScreensTestRig::key(&screen, 4);
    SimulatedBoard::apply("script auto3.sh 0");
    EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpaPskConfig()), config);
    EXPECT_EQ(systemStatusInfo.WifiPassword, QStringLiteral("old one"));
    EXPECT_EQ(NetworkState::instance().wifiConnect, 0);
    EXPECT_TRUE(rig.modals.empty());
    // Mode 4 is the access-point list: a refused entry leaves the user there, while a finished
    // join ends in mode 1.
    EXPECT_EQ(screen.mode(), 4);
}

TEST(WifiSettingsJoin, AWepNetworkRunsTheWepDialogFirst) {
    NetworkScreensTestRig rig;
    rig.cells("Old\t30\t-80\twep\n");
    // The quote and the semicolon would end or split a shell word if the script did not protect
    // them.
    rig.typed = QStringLiteral("ab'c;");
    // Both values end up in the script's iwconfig calls: key3 selects "[3]" and Share becomes
    // "restricted".
    WepKeyIndex = QStringLiteral("key3");
    WepAuthMode = QStringLiteral("Share");
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    NetworkScreensTestRig::key(&screen, 4);
    ASSERT_FALSE(rig.modals.empty());
    EXPECT_EQ(rig.modals.front(), "wep");
    EXPECT_EQ(systemStatusInfo.WifiPassword, QStringLiteral("ab'c;"));
    // Running the written script, instead of comparing its text, shows what the shell makes of the
    // key: it must reach iwconfig as one argument.
    ASSERT_EQ(NetworkTestRoot::runScript(NetworkPaths::wepScript()), 0);
    std::vector<std::vector<std::string>> keys;
    for (const auto &run : NetworkTestRoot::iwconfigRuns())
        if (run.size() >= 2 && run[1] == "key")
            keys.push_back(run);
    const std::vector<std::vector<std::string>> expected = {
        {"eth0", "key", "s:ab'c;"},
        {"eth0", "key", "[3]"},
        {"eth0", "key", "restricted"},
    };
    // The join ran the script once already; the last three runs are ours.
    ASSERT_GE(keys.size(), 3u);
    // The size assertion before this keeps end() - 3 inside the vector.
    EXPECT_EQ(std::vector<std::vector<std::string>>(keys.end() - 3, keys.end()), expected);
    EXPECT_EQ(screen.mode(), 1);
    EXPECT_EQ(rig.modals.back(), "info 192.168.1.100");
    // The rig does not save these two globals, so the test sets them itself for whatever runs
    // next.
    WepKeyIndex = QStringLiteral("Key1");
    WepAuthMode = QStringLiteral("Open");
}

TEST(WifiSettingsJoin, TheNetworkInUseOnlyShowsItsInformation) {
    NetworkScreensTestRig rig;
    rig.cells("Home\t70\t-60\twpa\nCafe\t40\t-70\topen\n");
    // The setup of a live connection: the name of row 1 as the current network, an address file
    // for the dialog to read, and the power, Wi-Fi and network flags at 1.
    systemStatusInfo.WifiEssid = QStringLiteral("Home");
    NetworkTestRoot::writeFile(NetworkPaths::wifiAddressFile(), "192.168.1.100\n");
    NetworkState::instance().wifiPower = 1;
    NetworkState::instance().wifiConnect = 1;
    NetworkState::instance().netConnect = 1;
    WifiSettings screen;
    NetworkScreensTestRig::openList(&screen);
    NetworkScreensTestRig::key(&screen, 4);
    // Home is a wpa network, so a join would have asked for its password; the count of 0 shows
    // that none was started.
    EXPECT_EQ(rig.asked, 0);
    EXPECT_EQ(rig.modals, std::vector<std::string>{"info 192.168.1.100"});
    EXPECT_EQ(screen.mode(), 4);
    // Another network while connected: the old connection is left and the
    // new one joined, its name in the essid script.
    rig.modals.clear();
    NetworkScreensTestRig::key(&screen, 12);
    EXPECT_EQ(systemStatusInfo.WifiEssid, QStringLiteral("Cafe"));
    EXPECT_TRUE(systemStatusInfo.WifiPassword.isEmpty());
    EXPECT_EQ(NetworkScreensTestRig::essids().back(), "Cafe");
    EXPECT_EQ(rig.modals, std::vector<std::string>{"info 192.168.1.100"});
    EXPECT_EQ(screen.mode(), 1);
}

TEST(WifiInfo, ShowsTheSettingsAndTheFirstAddressLine) {
    NetworkScreensTestRig rig;
    // Address cases: of a file with two lines the first is shown, a last line without a newline is
    // read whole, and a missing file gives an empty text.
    const struct {
        const char *apMode;
        QByteArray file; // empty: no address file
        const char *encryption;
        const char *address;
    } cases[] = {
        {"wpa2", "10.0.0.7\nsecond line\n", "WPA Protected", "10.0.0.7"},
        {"", "10.0.0.8", "WEP Protected", "10.0.0.8"},
        {"wep", QByteArray(), "WPA Protected", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.apMode);
        QFile::remove(QString::fromStdString(NetworkPaths::wifiAddressFile()));
        if (!c.file.isEmpty())
            NetworkTestRoot::writeFile(NetworkPaths::wifiAddressFile(), c.file);
        systemStatusInfo.WifiEssid = QStringLiteral("Home");
        systemStatusInfo.WifiApmode = QLatin1String(c.apMode);
        WifiInfo info;
        const char *values[5] = {"Home", "Connected:", c.encryption, "Better:", c.address};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(info.valueLabel(i)->text(), QLatin1String(values[i])) << i;
    }
    // The timer sends key 8 to a visible modal WifiInfo and would close it before the keys below
    // are tried.
    rig.modalTimer.stop();
    WifiInfo info;
    info.show();
    for (int key : {10, 11, 9}) {
        NetworkScreensTestRig::key(&info, key);
        EXPECT_TRUE(info.isVisible()) << key;
    }
    NetworkScreensTestRig::key(&info, 8);
    EXPECT_FALSE(info.isVisible());
}

TEST(WifiSettingsMenu, TextsFollowTheDeviceNetwork) {
    NetworkScreensTestRig rig;
    const struct {
        int netMode;
        int status;
        const char *menu[4];   // captions and details of mode 1
        const char *choice[4]; // the same in mode 3
        int greyRow;
    } cases[] = {
        {1,
         24,
         {"Connect BookStore", "NETCORE", "Net Settings", "Wifi Open"},
         {"WiFi Net Setting", "Wifi Open", "3G Net Setting", "3G Close"},
         1},
        {2,
         28,
         {"Connect Quillo Life", "TD-SCDMA", "Net Settings", "3G Open"},
         {"WiFi Net Setting", "Wifi Close", "3G Net Setting", "3G Open"},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.netMode);
        systemStatusInfo.NET_MODE = c.netMode;
        SystemCurStatusFlag = c.status;
        WifiSettings screen;
        // Collects the visible texts from top to bottom: 143 and 210 are the captions of the two
        // rows, 176 and 243 their details. The screen is not shown here, so isVisible() would be
        // false for its labels; isHidden() still tells which ones the current mode has hidden.
        auto texts = [&screen] {
            std::vector<std::string> out;
            for (int y : {143, 176, 210, 243})
                for (QLabel *label : screen.findChildren<QLabel *>())
                    if (label->geometry().topLeft() == QPoint(65, y) && !label->isHidden())
                        out.push_back(label->text().toStdString());
            return out;
        };
        EXPECT_EQ(texts(), std::vector<std::string>(c.menu, c.menu + 4));
        NetworkScreensTestRig::key(&screen, 12);
        EXPECT_EQ(screen.mode(), 3);
        EXPECT_EQ(texts(), std::vector<std::string>(c.choice, c.choice + 4));
        for (QLabel *label : screen.findChildren<QLabel *>()) {
            // The caption of the device that is not in use is grey: greyRow 1 gives y = 210, the
            // 3G row, and greyRow 0 gives y = 143, the WiFi row.
            if (label->geometry().topLeft() == QPoint(65, 143 + 67 * c.greyRow) &&
                !label->isHidden()) {
                EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText),
                          QColor(Qt::darkGray));
            }
        }
        // The list opens only on a Wi-Fi device.
        NetworkScreensTestRig::key(&screen, 4);
        EXPECT_EQ(screen.mode(), c.netMode == 1 ? 4 : 3);
        NetworkScreensTestRig::key(&screen, 11);
        NetworkScreensTestRig::key(&screen, 11);
        EXPECT_EQ(screen.mode(), 1);
    }
}

TEST(WifiSettingsMenu, BackSwitchesWifiOffAndReturnsHome) {
    NetworkScreensTestRig rig;
    // Status 0 lies below the pushed 24, so leaving the screen has to bring SystemCurStatusFlag
    // back to 0.
    SystemCurStatusFlag = 0;
    ASSERT_TRUE(pushScreenStatus(24));
    NetworkState::instance().wifiPower = 1;
    NetworkState::instance().wifiConnect = 1;
    StoreCookieFlag = 1;
    // The screen deletes itself, so it lives on the heap, and the QPointer turns null once that
    // has happened.
    QPointer<WifiSettings> screen = new WifiSettings;
    screen->show();
    NetworkScreensTestRig::key(screen, 11);
    EXPECT_EQ(rig.notices, std::vector<std::string>{"46 Close network,please waiting..."});
    EXPECT_TRUE(wifiSettingsJoinSaw(rig.commands.runs, "rm.sh"));
    EXPECT_EQ(NetworkState::instance().wifiPower, 0);
    EXPECT_EQ(SystemCurStatusFlag, 0);
    EXPECT_EQ(SystemMenuStep, 0);
    EXPECT_EQ(StoreCookieFlag, 0);
    ASSERT_FALSE(screen.isNull());
    EXPECT_FALSE(screen->isVisible());
    // Deletion is deferred, so after the key the screen is hidden but still alive. No event loop
    // runs here to carry it out, and deferred deletes have to be asked for by their event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}
