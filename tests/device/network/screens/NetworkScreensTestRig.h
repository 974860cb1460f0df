#ifndef NETWORKSCREENSTESTRIG_H
#define NETWORKSCREENSTESTRIG_H

#include "DeviceCommands.h"
#include "NetworkScreenGlobals.h"
#include "NetworkState.h"
#include "NetworkTestRoot.h"
#include "ScreenStatus.h"
#include "SimulatedBoard.h"
#include "SimulatedNetworkCommands.h"
#include "SystemStatusInfo.h"
#include "WepSetting.h"
#include "WifiInfo.h"
#include "WifiSettings.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

// The simulated programs, each run also noted as its name and arguments.
class NetworkScreensTestCommands : public SimulatedNetworkCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override {
        std::string line = program.substr(program.rfind('/') + 1);
        for (const std::string &a : arguments)
            line += " " + a;
        runs.push_back(line);
        return SimulatedNetworkCommands::run(program, arguments);
    }
    std::vector<std::string> runs;
};

// A network screen's world for one test: its own device root with the
// network files, the simulated programs, notices, waits and typed text
// recorded instead of shown, the settings and network state put back.
class NetworkScreensTestRig {
public:
    NetworkScreensTestRig()
        : savedHooks(NetworkScreenHooks::installed()), savedInfo(systemStatusInfo),
          savedState(NetworkState::instance()), savedStatus(SystemCurStatusFlag) {
        DeviceCommands::setInstance(&commands);
        QDir().mkpath(QString::fromStdString(SimulatedBoard::stateFile("")));
        NetworkScreenHooks &hooks = NetworkScreenHooks::installed();
        hooks.notice = [this](int kind, const QString &text) {
            notices.push_back(std::to_string(kind) + " " + text.toStdString());
        };
        hooks.wait = [](int) {};
        hooks.modemTiming.budgetMs = 50;
        hooks.modemTiming.settleMs = 50;
        hooks.askText = [this](QString &text) {
            asked += 1;
            text = typed;
            return acceptTyped;
        };
        NetworkState::instance() = NetworkState();
        systemStatusInfo.NET_MODE = 1;
        systemStatusInfo.WifiEssid = QStringLiteral("NETCORE");
        systemStatusInfo.WifiApmode.clear();
        systemStatusInfo.WifiPassword.clear();
        SystemCurStatusFlag = 24;
        // The modal dialogs the screens run are answered as a user would:
        // the information dialog read and closed with key 8, the WEP
        // dialog's key typed with key 9.
        QObject::connect(&modalTimer, &QTimer::timeout, [this] {
            for (QWidget *modal : QApplication::topLevelWidgets()) {
                if (!modal->isVisible() || !modal->isModal())
                    continue;
                if (auto *info = qobject_cast<WifiInfo *>(modal)) {
                    modals.push_back("info " + info->addressText().toStdString());
                    key(info, 8);
                    return;
                }
                if (auto *wep = qobject_cast<WepSetting *>(modal)) {
                    modals.push_back("wep");
                    key(wep, 9);
                    return;
                }
            }
        });
        modalTimer.start(10);
    }
    ~NetworkScreensTestRig() {
        NetworkScreenHooks::installed() = savedHooks;
        systemStatusInfo = savedInfo;
        NetworkState::instance() = savedState;
        SystemCurStatusFlag = savedStatus;
        DeviceCommands::setInstance(nullptr);
    }
    NetworkScreensTestRig(const NetworkScreensTestRig &) = delete;
    NetworkScreensTestRig &operator=(const NetworkScreensTestRig &) = delete;

    // The radio's cells: name, quality, level in dBm, security, a line each.
    static void cells(const char *lines) {
        NetworkTestRoot::writeFile(SimulatedBoard::stateFile("wifi_cells"), lines);
    }

    // The network menu's access-point list: network settings, then Wi-Fi.
    static void openList(QWidget *screen) {
        key(screen, 12);
        key(screen, 4);
    }

    // The network names iwconfig was given, in order.
    static std::vector<std::string> essids() {
        std::vector<std::string> names;
        for (const auto &run : NetworkTestRoot::iwconfigRuns())
            if (run.size() == 3 && run[1] == "essid")
                names.push_back(run[2]);
        return names;
    }

    static void key(QWidget *screen, int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(screen, &press);
    }

    NetworkTestRoot root;
    NetworkScreensTestCommands commands;
    std::vector<std::string> notices;
    QString typed;
    bool acceptTyped = true;
    int asked = 0;
    std::vector<std::string> modals;
    QTimer modalTimer;

private:
    NetworkScreenHooks savedHooks;
    SystemStatusInfo savedInfo;
    NetworkState savedState;
    int savedStatus;
};

#endif // NETWORKSCREENSTESTRIG_H
