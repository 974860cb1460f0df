#include "WifiApTable.h"

#include "NetworkTestRoot.h"
#include "RealWifiScanner.h"
#include "ScanEventBuffer.h"
#include "SimulatedBoard.h"
#include "WifiScan.h"

#include <gtest/gtest.h>

#include <linux/wireless.h>

#include <string>
#include <vector>

namespace {

ScanEventBuffer::Cell wifiApTableCell(const std::string &essid, bool encrypted,
                                      std::vector<std::string> elements) {
    ScanEventBuffer::Cell cell;
    cell.essid = essid;
    cell.encrypted = encrypted;
    cell.elements = std::move(elements);
    return cell;
}

void wifiApTableWalk(WifiApTable &table, const ScanEventBuffer &buffer) {
    table.walkEvents(buffer.bytes().data(), static_cast<int>(buffer.bytes().size()),
                     ScanEventBuffer::Version, nullptr, false);
}

} // namespace

TEST(WifiApTable, CellsGiveNameKeyAndSecurityFromTheirElements) {
    const std::string vendor = ScanEventBuffer::element(0xDD, "\x00\x50\xf2\x01");
    const std::string rsn = ScanEventBuffer::element(0x30, "\x01\x00");
    const std::string other = ScanEventBuffer::element(0x01, "\x82\x84");
    struct Case {
        ScanEventBuffer::Cell cell;
        const char *key;
        const char *security;
    } cases[] = {
        {wifiApTableCell("Open", false, {}), "off", ""},
        {wifiApTableCell("OpenVendor", false, {vendor}), "off", "wpa"},
        {wifiApTableCell("Rsn", true, {rsn}), "on", "wpa2"},
        {wifiApTableCell("RatesThenVendor", true, {other + vendor}), "on", "wpa"},
        {wifiApTableCell("RatesOnly", true, {other + other}), "on", "wep"},
        {wifiApTableCell("NoElements", true, {}), "on", ""},
    };
    ScanEventBuffer buffer;
    for (const Case &c : cases)
        buffer.addCell(c.cell);
    WifiApTable table;
    wifiApTableWalk(table, buffer);
    ASSERT_EQ(table.count(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].cell.essid);
        EXPECT_EQ(std::string(table.entry(i).essid), cases[i].cell.essid);
        EXPECT_STREQ(table.entry(i).key, cases[i].key);
        EXPECT_STREQ(table.entry(i).security, cases[i].security);
        EXPECT_NE(std::string(table.entry(i).quality).find("Signal level"), std::string::npos)
            << table.entry(i).quality;
    }
}

TEST(WifiApTable, OnlyTheElementEventRightAfterTheEncryptionCounts) {
    // A second element event of the same cell is not read: "wpa2" stays.
    ScanEventBuffer buffer;
    buffer.addCell(wifiApTableCell(
        "Two", true, {ScanEventBuffer::element(0x30, "xx"), ScanEventBuffer::element(0xDD, "yy")}));
    WifiApTable table;
    wifiApTableWalk(table, buffer);
    ASSERT_EQ(table.count(), 1);
    EXPECT_STREQ(table.entry(0).security, "wpa2");
}

TEST(WifiApTable, HiddenAndEncodelessCellsAndOverlongNames) {
    ScanEventBuffer buffer;
    ScanEventBuffer::Cell hidden = wifiApTableCell("", true, {});
    ScanEventBuffer::Cell noEncode = wifiApTableCell("Ghost", true, {});
    noEncode.sendEncode = false;
    ScanEventBuffer::Cell named = wifiApTableCell("Next", true, {});
    named.sendEssid = false; // keeps the name the encode-less cell left
    buffer.addCell(hidden);
    buffer.addCell(noEncode);
    buffer.addCell(named);
    buffer.addCell(wifiApTableCell(std::string(32, 'F'), true, {}));
    ScanEventBuffer::Cell longName = wifiApTableCell(std::string(33, 'N'), true, {});
    longName.key = std::string(64, 'k');
    buffer.addCell(longName);
    WifiApTable table;
    wifiApTableWalk(table, buffer);
    ASSERT_EQ(table.count(), 4);
    EXPECT_STREQ(table.entry(0).essid, "");
    EXPECT_STREQ(table.entry(1).essid, "Ghost");
    EXPECT_EQ(std::string(table.entry(2).essid), std::string(32, 'F'));
    // A name longer than a network name can be is none (cut, it would name
    // another network), and never spills into the key.
    EXPECT_STREQ(table.entry(3).essid, "");
    EXPECT_LT(std::string(table.entry(3).key).size(), 64u);
}

TEST(WifiApTable, KeepsTenCellsAndTwoBuffersAccumulate) {
    ScanEventBuffer first;
    for (int i = 0; i < 7; ++i)
        first.addCell(wifiApTableCell("A" + std::to_string(i), true, {}));
    ScanEventBuffer second;
    for (int i = 0; i < 6; ++i)
        second.addCell(
            wifiApTableCell("B" + std::to_string(i), true, {ScanEventBuffer::element(0x30, "")}));
    WifiApTable table;
    wifiApTableWalk(table, first);
    wifiApTableWalk(table, second);
    ASSERT_EQ(table.count(), WifiApTable::Capacity);
    EXPECT_STREQ(table.entry(6).essid, "A6");
    EXPECT_STREQ(table.entry(7).essid, "B0");
    EXPECT_STREQ(table.entry(9).essid, "B2");
    EXPECT_STREQ(table.entry(9).security, "wpa2");
    table.clear();
    EXPECT_EQ(table.count(), 0);
    EXPECT_STREQ(table.entry(0).essid, "");
}

TEST(WifiApTable, DamagedBuffersEndTheWalkQuietly) {
    ScanEventBuffer buffer;
    buffer.addCell(wifiApTableCell("Whole", true, {ScanEventBuffer::element(0x30, "ab")}));
    const std::string bytes = buffer.bytes();
    WifiApTable table;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
        table.clear();
        table.walkEvents(bytes.data(), static_cast<int>(cut), ScanEventBuffer::Version, nullptr,
                         false);
        EXPECT_LE(table.count(), 1);
    }
    // Events whose fixed part runs past the stream's end (the library reads
    // it whole).
    const unsigned char shortEvent[] = {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x0e, 0x28, 0x8b, 0x01, 0x00,
                                        0x60, 0x00, 0x15, 0x00, 0x10, 0x2e, 0x48};
    for (int version : {15, 18, 19, 21, 22}) {
        table.clear();
        table.walkEvents(reinterpret_cast<const char *>(shortEvent), sizeof shortEvent, version,
                         nullptr, false);
    }
    // An old-layout data event longer than the event record.
    const unsigned char longEvent[] = {0x18, 0x00, 0x2b, 0x8b, 0x25, 0xff, 0xc9, 0x9a,
                                       0xc9, 0x9b, 0x01, 0x9b, 0x05, 0x8c, 0x46, 0x00,
                                       0x00, 0xc0, 0x60, 0x04, 0x00, 0x00, 0x00};
    for (int version : {15, 18, 22}) {
        table.clear();
        table.walkEvents(reinterpret_cast<const char *>(longEvent), sizeof longEvent, version,
                         nullptr, false);
    }
    // An element event of one byte and one whose length byte points past it.
    for (const std::string &elements : {std::string("\x01", 1), std::string("\x01\x7f", 2)}) {
        ScanEventBuffer odd;
        odd.addCell(wifiApTableCell("Odd", true, {elements}));
        table.clear();
        wifiApTableWalk(table, odd);
        ASSERT_EQ(table.count(), 1);
        EXPECT_STREQ(table.entry(0).security, "wep");
    }
}

TEST(WifiApTable, SignalLevelToBarsAtItsBounds) {
    const int cases[][2] = {{-5, 5}, {0, 5},  {64, 5}, {65, 4}, {71, 4}, {72, 3}, {79, 3},
                            {80, 2}, {85, 2}, {86, 1}, {89, 1}, {90, 0}, {200, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(WifiApTable::signalLevelToBars(c[0]), c[1]) << c[0];
}

TEST(WifiScan, SimulatedRadioCellsReachTheTable) {
    NetworkTestRoot root;
    QDir().mkpath(QString::fromStdString(SimulatedBoard::stateFile("")));
    NetworkTestRoot::writeFile(
        SimulatedBoard::stateFile("wifi_cells"),
        "Home\t70\t-60\twpa2\nCafe\t40\t-82\topen\nOld\t30\t-88\twep\nShop\t50\t-70\twpa\n"
        "broken line\n");
    WifiApTable table;
    WifiScan::run(table);
    ASSERT_EQ(table.count(), 4);
    const char *expected[][3] = {
        {"Home", "on", "wpa2"}, {"Cafe", "off", ""}, {"Old", "on", "wep"}, {"Shop", "on", "wpa"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(table.entry(i).essid, expected[i][0]);
        EXPECT_STREQ(table.entry(i).key, expected[i][1]);
        EXPECT_STREQ(table.entry(i).security, expected[i][2]);
    }
    EXPECT_NE(std::string(table.entry(0).quality).find("-60 dBm"), std::string::npos)
        << table.entry(0).quality;
    QFile::remove(QString::fromStdString(SimulatedBoard::stateFile("wifi_cells")));
    EXPECT_EQ(WifiScan::run(table).count(), 0);
}

TEST(WifiScan, InterfacesThatCannotScanAddNothing) {
    NetworkTestRoot root;
    QDir().mkpath(QString::fromStdString(DeviceRoot::map("/proc/net")));
    NetworkTestRoot::writeFile(DeviceRoot::map("/proc/net/dev"),
                               "Inter-|   Receive\n face |bytes\n    lo: 1 2 3\nnotanif0: 0 0\n");
    RealWifiScanner real;
    const std::vector<WifiScanner::Scan> scans = real.scanAll();
    ASSERT_EQ(scans.size(), 2u);
    EXPECT_EQ(scans[0].interfaceName, "lo");
    EXPECT_EQ(scans[1].interfaceName, "notanif0");
    for (const WifiScanner::Scan &scan : scans) {
        EXPECT_EQ(scan.status, -1);
        EXPECT_TRUE(scan.events.empty());
    }
    WifiScanner::setInstance(&real);
    WifiApTable table;
    EXPECT_EQ(WifiScan::run(table).count(), 0);
    WifiScanner::setInstance(nullptr);
}
