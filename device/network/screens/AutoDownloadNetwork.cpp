#include "AutoDownloadNetwork.h"

#include "MainWindow.h"
#include "NetworkScreenGlobals.h"
#include "NetworkState.h"
#include "SystemStatusInfo.h"
#include "WifiPower.h"

namespace {

// The network menu's Wi-Fi steps without their notices.
WifiPower autoDownloadNetworkPower() {
    WifiPower::Hooks hooks;
    hooks.stopMainTimer = [] {
        if (MainWindowPtr != nullptr)
            MainWindowPtr->stopMainTimer();
    };
    hooks.startMainTimer = [] {
        if (MainWindowPtr != nullptr)
            MainWindowPtr->startMainTimer();
    };
    hooks.wait = networkScreenWait;
    hooks.arm2416 = systemStatusInfo.Arm2416Flag == 1;
    return WifiPower(NetworkState::instance(), hooks);
}

} // namespace

bool AutoDownloadNetwork::connectWifi() {
    WifiPower power = autoDownloadNetworkPower();
    return power.connect(systemStatusInfo.WifiPassword, systemStatusInfo.WifiApmode);
}

void AutoDownloadNetwork::powerOff() {
    autoDownloadNetworkPower().powerOff();
}
