#ifndef WIFIAPTABLE_H
#define WIFIAPTABLE_H

struct iw_range;

// One access point of the last scan: zero-terminated texts in fixed fields.
struct WifiApEntry {
    char key[64];      // "off", or the key as the wireless library prints it
    char essid[33];    // the network name (raw bytes); empty when hidden
    char quality[128]; // the link statistics as the library prints them
    char security[7];  // "wpa", "wpa2", "wep" or empty
};

// The access points of the last scan (at most Capacity of them, further
// cells are dropped), filled by walking the event buffers the wireless
// interfaces answer a scan with.
class WifiApTable {
public:
    static constexpr int Capacity = 10;

    WifiApTable() { clear(); }

    // Empties the table: every field zero, no entry.
    void clear();

    // Walks one interface's scan buffer (laid out for the Wireless
    // Extensions version given) and appends its cells. The range, when
    // hasRange, scales the printed statistics. Damaged buffers end the walk
    // where the event stream ends; nothing is written past a field.
    void walkEvents(const char *buffer, int length, int weVersion, const iw_range *range,
                    bool hasRange);

    int count() const { return total_; }
    const WifiApEntry &entry(int index) const { return entries_[index]; }

    // Bars (0 to 5) for the magnitude of a signal level in dBm.
    static int signalLevelToBars(int level);

private:
    WifiApEntry *current();
    void readElements(const unsigned char *data, int length);

    WifiApEntry entries_[Capacity];
    WifiApEntry overflow_; // the fields of cells past the table's end
    unsigned char total_ = 0;
    bool securityPending_ = false;
};

#endif // WIFIAPTABLE_H
