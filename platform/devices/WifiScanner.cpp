/*
 * Keeps the scanner the program shares: instance() follows the installed pointer on each call and
 * falls back to one function-local simulated scanner.
 */
#include "WifiScanner.h"

#include "SimulatedWifiScanner.h"

namespace {

WifiScanner *wifiScannerInstalled = nullptr;

} // namespace

WifiScanner::~WifiScanner() = default;

WifiScanner &WifiScanner::instance() {
    static SimulatedWifiScanner simulated;
    return wifiScannerInstalled ? *wifiScannerInstalled : simulated;
}

void WifiScanner::setInstance(WifiScanner *scanner) {
    wifiScannerInstalled = scanner;
}
