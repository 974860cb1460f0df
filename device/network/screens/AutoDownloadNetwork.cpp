/*
 * Each call builds a fresh WifiPower without notices on the shared network state; the password and
 * security kind come from systemStatusInfo.
 */
#include "AutoDownloadNetwork.h"

#include "NetworkScreenGlobals.h"
#include "SystemStatusInfo.h"
#include "WifiPower.h"

bool AutoDownloadNetwork::connectWifi() {
    WifiPower power = networkScreenWifiPower(false);
    return power.connect(systemStatusInfo.WifiPassword, systemStatusInfo.WifiApmode);
}

void AutoDownloadNetwork::powerOff() {
    networkScreenWifiPower(false).powerOff();
}
