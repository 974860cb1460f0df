#ifndef NETWORKPATHS_H
#define NETWORKPATHS_H

#include <string>

// The Wi-Fi and 3G files, scripts and nodes of the device, mapped below the
// device root.
class NetworkPaths {
public:
    static std::string vendorFolder();        // /data/kavitron--no-print
    static std::string wepScript();           // /data/kavitron--no-print/wep.sh
    static std::string wpaScript();           // /data/kavitron--no-print/wpa.sh
    static std::string wifiShutdownScript();  // /data/kavitron--no-print/rm.sh
    static std::string wpaPskConfig();        // /data/kavitron--no-print/wpa-psk-tkip.conf
    static std::string wpa2PskConfig();       // /data/kavitron--no-print/wpa2-psk-tkip.conf
    static std::string wpaSupplicantConfig(); // /data/kavitron--no-print/wpa_supplicant.conf
    static std::string essidScript();         // /data/auto2.sh
    static std::string addressScript();       // /data/auto3.sh
    static std::string wifiAddressFile();     // /data/wifiip
    static std::string net3gSettings();       // /data/net3gini
    static std::string wifiDriverScript();    // /qte/auto.sh
    static std::string modemPower();          // /qte/3G_power_on_off
    static std::string modemDial();           // /qte/tg.sh
    static std::string modemPort();           // /dev/ttyACM2
    static std::string dialLog();             // /tmp/ppplog
    static std::string kernelModules();       // /proc/modules
    // The store's two folders made when Wi-Fi powers up: /data/flash/vq_book0
    // and /data/flash/vq_book on the 2416 board, /root/flash/... elsewhere.
    static std::string storeFolder(bool arm2416, bool zeroSuffixed);
};

#endif // NETWORKPATHS_H
