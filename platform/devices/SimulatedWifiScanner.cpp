/*
 * Turns the lines of a state file into a single scan result, with range data and an event buffer
 * in the layout of the wireless extensions. Each accepted line becomes one cell, and their number
 * is logged.
 */
#include "SimulatedWifiScanner.h"

#include "ScanEventBuffer.h"
#include "SimulatedBoard.h"

#include <linux/wireless.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

std::vector<WifiScanner::Scan> SimulatedWifiScanner::scanAll() {
    Scan scan;
    scan.interfaceName = "wlan0";
    scan.weVersion = ScanEventBuffer::Version;
    iw_range range;
    std::memset(&range, 0, sizeof range);
    range.we_version_compiled = ScanEventBuffer::Version;
    range.max_qual.qual = 100;
    // The structure is copied as raw bytes, so it is zeroed first to leave no field undefined.
    scan.range.assign(reinterpret_cast<const char *>(&range), sizeof range);
    scan.hasRange = true;
    ScanEventBuffer buffer;
    std::ifstream in(SimulatedBoard::stateFile("wifi_cells"));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, quality, level, security;
        // Lines with fewer than three fields are skipped and not counted; the security field may
        // be absent.
        if (!std::getline(fields, name, '\t') || !std::getline(fields, quality, '\t') ||
            !std::getline(fields, level, '\t'))
            continue;
        std::getline(fields, security, '\t');
        ScanEventBuffer::Cell cell;
        cell.essid = name;
        cell.quality = std::atoi(quality.c_str());
        // Wraps a negative dBm value into an unsigned byte: -60 becomes 196.
        cell.level = 0x100 + std::atoi(level.c_str());
        cell.encrypted = security != "open";
        // The wpa and wpa2 strings contain zero bytes, so their lengths are given explicitly.
        if (security == "wpa")
            cell.elements.push_back(
                ScanEventBuffer::element(0xDD, std::string("\x00\x50\xf2\x01", 4)));
        else if (security == "wpa2")
            cell.elements.push_back(ScanEventBuffer::element(0x30, std::string("\x01\x00", 2)));
        else if (security == "wep")
            cell.elements.push_back(ScanEventBuffer::element(0x01, "\x82\x84"));
        buffer.addCell(cell);
        ++count;
    }
    scan.events = buffer.bytes();
    SimulatedBoard::log("wifi", "scan", "", count);
    return {scan};
}
