#ifndef SCANEVENTBUFFER_H
#define SCANEVENTBUFFER_H

#include <string>
#include <vector>

// Builds the event buffer a wireless interface hands back for a scan
// (Wireless Extensions 22, the packed stream layout): one run of events a
// cell, in the order a driver sends them. The simulated radio answers its
// scans with such a buffer, and tests feed the scan's event walk with it.
class ScanEventBuffer {
public:
    // Wireless Extensions version the buffer is laid out for.
    static constexpr int Version = 22;

    // One access point as the air shows it.
    struct Cell {
        std::string essid;                 // raw bytes; empty for a hidden network
        bool sendEssid = true;             // false: no ESSID event at all
        int quality = 50;                  // link quality 0..255
        int level = 0x100 - 60;            // signal level byte (dBm + 256)
        int noise = 0x100 - 95;            // noise level byte
        bool sendEncode = true;            // false: the cell has no encryption event
        bool encrypted = true;             // false: the encryption-disabled flag
        std::string key;                   // key bytes carried by the event, if any
        std::vector<std::string> elements; // information elements, raw (id, length, data)
        int rate = 54000000;               // bit rate in b/s; 0 sends none
    };

    // Appends the events of one cell.
    void addCell(const Cell &cell);

    // Appends an event of the given command carrying a block of data (a
    // "point" event), or a fixed payload.
    void addPoint(int command, const std::string &data, int flags);
    void addFixed(int command, const std::string &payload);

    const std::string &bytes() const { return bytes_; }

    // An information element of the given id holding the data.
    static std::string element(int id, const std::string &data);

private:
    std::string bytes_;
};

#endif // SCANEVENTBUFFER_H
