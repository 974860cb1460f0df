/*
 * Empties the given access-point table and walks the events of each successful interface scan into
 * it, so one table gathers the answers of all interfaces.
 */
#include "WifiScan.h"

#include "WifiApTable.h"
#include "WifiScanner.h"

#include <iwlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

WifiApTable &WifiScan::run(WifiApTable &table) {
    table.clear();
    for (const WifiScanner::Scan &scan : WifiScanner::instance().scanAll()) {
        if (scan.status != 0 || scan.events.empty())
            continue;
        std::printf("%-8.16s  Scan completed :\n", scan.interfaceName.c_str());
        // The kernel's range record, in the wireless library's declaration.
        iw_range range;
        // The record may be shorter than the structure or absent, so what is not copied stays zero
        // and the copy stays within both sizes.
        std::memset(&range, 0, sizeof range);
        std::memcpy(&range, scan.range.data(), std::min(scan.range.size(), sizeof range));
        table.walkEvents(scan.events.data(), static_cast<int>(scan.events.size()), scan.weVersion,
                         &range, scan.hasRange);
        std::printf("\n");
    }
    return table;
}

WifiApTable &WifiScan::table() {
    static WifiApTable apTable;
    return apTable;
}
