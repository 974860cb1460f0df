// The network set-up's waits, against the waits its steps are allowed: a
// WPA join (power-up notice, security, network-name and address steps with
// their notices and the pause before the name) and a 3G PIN-and-dial (power,
// two AT exchanges, the PIN notice and exchange, the dial) on the simulated
// device, scripts and modem answering at once, against one sleep of the sum
// of those waits. Built and run by bench/network/run.

#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <thread>

#include "../support/BenchTiming.h"
#include "DeviceCommands.h"
#include "DeviceRoot.h"
#include "Modem3G.h"
#include "NetworkPaths.h"
#include "NetworkState.h"
#include "SimulatedModem.h"
#include "SimulatedNetworkCommands.h"
#include "WifiPower.h"

namespace {

void networkBenchSleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The allowance: each notice its self-closing time, each wait its length,
// each AT exchange its budget and its pause after the command.
const int networkBenchWpaMs = 400 + 2000 + 1000 + 2000 + 2000;
const int networkBenchExchangeMs = 5000 + 1000;
const int networkBench3gMs = 4000 + 2 * networkBenchExchangeMs + 2000 + 2000 +
                             networkBenchExchangeMs + 2000 + 3000 + 5000 + 5000;

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: network-bench WORK_FOLDER\n");
        return 2;
    }
    DeviceRoot::setRoot(argv[1]);
    QDir().mkpath(QString::fromStdString(NetworkPaths::vendorFolder()));
    QDir().mkpath(QString::fromStdString(DeviceRoot::deviceNode("")));
    SimulatedNetworkCommands commands;
    DeviceCommands::setInstance(&commands);
    // An essid script that succeeds at once.
    QFile essid(QString::fromStdString(NetworkPaths::essidScript()));
    if (essid.open(QIODevice::WriteOnly))
        essid.write("#!/bin/sh\nexit 0\n");
    essid.close();

    const double ours = benchMedianMs(1, [] {
        NetworkState state;
        WifiPower::Hooks wifiHooks;
        wifiHooks.notice = [](int kind, const char *) {
            networkBenchSleep(kind == 38 ? 400 : 2000);
        };
        wifiHooks.wait = networkBenchSleep;
        WifiPower power(state, wifiHooks);
        if (!power.connect(QStringLiteral("password"), QStringLiteral("wpa2")))
            std::fprintf(stderr, "the WPA join failed\n");

        SimulatedModem modem(SimulatedModem::Card::Pin, "1234");
        if (!modem.start(NetworkPaths::modemPort()))
            std::fprintf(stderr, "no simulated modem\n");
        Modem3G::Hooks modemHooks;
        modemHooks.notice = [](const char *) { networkBenchSleep(2000); };
        modemHooks.askPin = [] { return QStringLiteral("1234"); };
        modemHooks.wait = networkBenchSleep;
        Modem3G dialogue(state, modemHooks);
        if (dialogue.connect() != 3)
            std::fprintf(stderr, "the 3G dial failed\n");
    });
    const double floor =
        benchMedianMs(1, [] { networkBenchSleep(networkBenchWpaMs + networkBench3gMs); });
    std::printf("join and dial %.0f ms, their allowed waits %.0f ms\n", ours, floor);
    std::printf("network: ratio %.3f (aim 1.1)\n", ours / floor);
    DeviceCommands::setInstance(nullptr);
    return 0;
}
