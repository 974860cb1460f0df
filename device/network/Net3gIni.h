#ifndef NET3GINI_H
#define NET3GINI_H

#include <string>

// The 3G settings file /data/net3gini: the four search settings, one
// "key = value" line each after an empty line.
class Net3gIni {
public:
    struct Values {
        int isWifiMode = 0;
        int searchMode = 0;       // 0 automatic, 1 manual
        int autoSearchMode = 0;   // the kind automatic search prefers
        int manualSearchMode = 0; // the kind manual search uses
    };

    static std::string content(const Values &values);
    // Writes the file afresh (created when missing), in one step; false
    // when it cannot be written (the old file stays).
    static bool write(const Values &values);
    // Loads the file: a missing file gives all four 0; one that cannot be
    // read changes nothing. A line holding a key (any case) sets its value
    // from the line's last character (0 when not a digit).
    static void read(Values &values);
};

#endif // NET3GINI_H
