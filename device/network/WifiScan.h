#ifndef WIFISCAN_H
#define WIFISCAN_H

class WifiApTable;

// A scan of every interface into the access-point table.
class WifiScan {
public:
    // Clears the table and fills it from every interface's answer, in order.
    static WifiApTable &run(WifiApTable &table);
    // The program's one table (the list screen reads it).
    static WifiApTable &table();
};

#endif // WIFISCAN_H
