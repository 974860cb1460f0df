#include "WifiPower.h"

#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "DevicePaths.h"
#include "KernelModules.h"
#include "NetworkPaths.h"
#include "NetworkState.h"

#include <QDir>

#include <cstdio>
#include <fstream>

namespace {

// The control node's request that switches the Wi-Fi module's power.
const int wifiPowerRequest = 119;

int wifiPowerRun(const std::string &program, const std::vector<std::string> &arguments = {}) {
    const int status = DeviceCommands::instance().run(program, arguments);
    std::printf("%s: status %d\n", program.c_str(), status);
    return status;
}

} // namespace

void WifiPower::notice(int kind, const char *text) {
    if (hooks_.notice)
        hooks_.notice(kind, text);
}

void WifiPower::wait(int milliseconds) {
    if (hooks_.wait)
        hooks_.wait(milliseconds);
}

bool WifiPower::checkMod(const std::string &path, const std::string &text) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::printf("%s\n", line.c_str());
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

bool WifiPower::checkWifiMod() {
    std::vector<std::string> lines;
    if (!KernelModules::instance().listing(lines))
        return false;
    for (const std::string &line : lines)
        if (line.find("gspi") != std::string::npos)
            return true;
    return false;
}

bool WifiPower::powerOff() {
    if (state_.wifiPower != 1)
        return true;
    wifiPowerRun("killall", {"-9", "udhcpc"});
    wifiPowerRun("killall", {"-9", "wpa_supplicant"});
    if (wifiPowerRun(NetworkPaths::wifiShutdownScript()) == -1)
        return false;
    wait(1000);
    if (wifiPowerRun(DevicePaths::wifiPowerOff()) == -1)
        std::printf("wifi power off failed!!\n");
    state_.wifiConnect = 0;
    state_.wifiPower = 0;
    state_.netConnect = 0;
    return true;
}

bool WifiPower::powerOn() {
    if (checkWifiMod()) {
        powerOff();
        wait(2000);
    }
    for (bool zeroSuffixed : {true, false})
        QDir().mkpath(
            QString::fromStdString(NetworkPaths::storeFolder(hooks_.arm2416, zeroSuffixed)));
    if (state_.wifiPower)
        return true;
    DeviceControl::instance().send(wifiPowerRequest, 1);
    if (wifiPowerRun(NetworkPaths::wifiDriverScript()) == -1) {
        notice(46, "Loading Wifi Driver Fail!!!");
        std::printf("Load Driver fail !!\n");
        powerOff();
        return false;
    }
    notice(38, "");
    state_.wifiPower = 1;
    return true;
}

bool WifiPower::failConnect(const char *stepText) {
    if (stepText)
        notice(46, stepText);
    notice(46, "Connect Net Overtime!!!");
    if (hooks_.startMainTimer)
        hooks_.startMainTimer();
    return false;
}

bool WifiPower::connect(const QString &password, const QString &securityKind) {
    if (hooks_.stopMainTimer)
        hooks_.stopMainTimer();
    if (state_.wifiPower == 0 && !powerOn()) {
        std::printf("mount_Wifi fail !!\n");
        return failConnect(nullptr);
    }
    if (state_.netConnect) {
        if (hooks_.startMainTimer)
            hooks_.startMainTimer();
        return true;
    }
    if (!password.isEmpty()) {
        const std::string script =
            securityKind.isEmpty() ? NetworkPaths::wepScript() : NetworkPaths::wpaScript();
        if (wifiPowerRun(script) == -1)
            return failConnect("Wifi Protocol Setting Fail!!!");
        notice(46, "Wifi Protocol Setting Successfully!!!");
    }
    wait(1000);
    if (wifiPowerRun(NetworkPaths::essidScript()) != 0) {
        std::printf("Set Essid fail !!\n");
        return failConnect("Wifi Essid Setting Fail!!!");
    }
    notice(46, "Wifi Essid Setting Successfully!!!");
    if (wifiPowerRun(NetworkPaths::addressScript()) != 0) {
        std::printf("udhcp alloc fail !!\n");
        notice(46, "Wifi IP Address Setting Fail!!!");
        if (hooks_.startMainTimer)
            hooks_.startMainTimer();
        state_.wifiConnect = 0;
        return false;
    }
    notice(46, "Wifi IP Address Setting Successfully!!!");
    state_.netConnect = 1;
    state_.wifiConnect = 1;
    if (hooks_.startMainTimer)
        hooks_.startMainTimer();
    return true;
}
