#ifndef NETWORKSTATE_H
#define NETWORKSTATE_H

#include <QString>

// The network's state shared by the Wi-Fi and 3G code and the screens
// (plain values on the GUI thread): powered, connected, the 3G modem's
// dialogue, and the last SIM query.
struct NetworkState {
    int wifiPower = 0;   // the Wi-Fi module is powered and its driver loaded
    int wifiConnect = 0; // Wi-Fi has an address
    int netConnect = 0;  // a network connection (Wi-Fi or 3G) is made
    int net3G = -1;      // -1 off, 0 powered, 1 PIN wanted, 2 SIM ready, 3 dialled, 4 SIM unusable
    int simPin = 0;      // last SIM query: 0 ready, 1 PIN wanted, 2 anything else
    QString simPinCommand; // the last PIN command built (holds the PIN: never printed)

    static NetworkState &instance();
};

#endif // NETWORKSTATE_H
