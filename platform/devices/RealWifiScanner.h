#ifndef REALWIFISCANNER_H
#define REALWIFISCANNER_H

#include "WifiScanner.h"

// The kernel's wireless interfaces through the Wireless Extensions
// requests: trigger a scan, wait 250 ms, then read the results every 100 ms
// until they are ready, at most 15 s an interface.
class RealWifiScanner : public WifiScanner {
public:
    std::vector<Scan> scanAll() override;

private:
    static Scan scanOne(int socket, const char *name);
};

#endif // REALWIFISCANNER_H
