#ifndef SIMULATEDWIFISCANNER_H
#define SIMULATEDWIFISCANNER_H

#include "WifiScanner.h"

// The simulated radio: one interface "wlan0" whose cells come from the
// state file /dev/pvi_io/wifi_cells, one a line:
//   name<TAB>quality<TAB>level dBm<TAB>security
// with security "open", "wep", "wpa" or "wpa2" (a missing file: no cells).
// The event buffer is built as a driver would send it.
class SimulatedWifiScanner : public WifiScanner {
public:
    std::vector<Scan> scanAll() override;
};

#endif // SIMULATEDWIFISCANNER_H
