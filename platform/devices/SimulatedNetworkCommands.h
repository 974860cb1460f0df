#ifndef SIMULATEDNETWORKCOMMANDS_H
#define SIMULATEDNETWORKCOMMANDS_H

#include "SimulatedDeviceCommands.h"

// The Wi-Fi and 3G programs on a desktop. The scripts the program writes
// itself (wep.sh, auto2.sh) run for real with /bin/sh, against the iwconfig
// stand-in beside them; the platform's scripts and tools are stand-ins that
// log their run in the device log and exit as the control FIFO last said
// ("script auto3.sh 1"; -1: cannot be started; 0 by default). A successful
// address script writes the address ("wifi address A.B.C.D", by default
// 192.168.1.100) to /data/wifiip. Other programs go to the board's commands.
class SimulatedNetworkCommands : public SimulatedDeviceCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override;

    // The stand-ins' names: auto.sh, rm.sh, wifi_power_off, wpa.sh,
    // auto3.sh, 3G_power_on_off, tg.sh, killall.
    static bool isStandIn(const std::string &name);
};

#endif // SIMULATEDNETWORKCOMMANDS_H
