#ifndef WIFISCANNER_H
#define WIFISCANNER_H

#include <string>
#include <vector>

// The radio's scans: every network interface asked for the access points in
// range, each answering with its Wireless Extensions event buffer. The
// program installs one implementation at start-up: the kernel's interfaces
// on the device, the simulated radio on a desktop and in tests.
class WifiScanner {
public:
    // One interface's answer.
    struct Scan {
        std::string interfaceName;
        int status = 0;     // 0 read (possibly empty), -1 cannot scan, -2 no data in time
        std::string events; // the event buffer
        int weVersion = 0;  // the layout of the buffer
        std::string range;  // the interface's range record, as the kernel fills it
        bool hasRange = false;
    };

    virtual ~WifiScanner();

    // Scans every interface in the order the system lists them.
    virtual std::vector<Scan> scanAll() = 0;

    static WifiScanner &instance();
    // Installs an implementation (not owned); null brings back the default.
    static void setInstance(WifiScanner *scanner);
};

#endif // WIFISCANNER_H
