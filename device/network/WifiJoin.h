#ifndef WIFIJOIN_H
#define WIFIJOIN_H

#include <QString>

#include <functional>

struct NetworkState;
struct WifiApEntry;
class WifiPower;

// Makes an access point chosen in the list the device's network: records
// it in the Wi-Fi settings, gets its security parameters (none, the WEP
// dialog, or a password for WPA written into the configurations), writes
// the essid script, connects and saves the settings. What the user sees
// goes through hooks the screens install.
class WifiJoin {
public:
    // The system settings this flow writes.
    struct Settings {
        QString apMode;   // the entry's security text
        QString essid;    // the network's name, decoded
        QString password; // empty for an open network
    };
    struct Hooks {
        std::function<void()> runWepDialog;                 // sets settings.password, writes wep.sh
        std::function<bool(QString &password)> askPassword; // false when the entry is left
        std::function<void()> confirm;                      // "Wifi Settings Successfully!!!"
        std::function<void()> showInfo;                     // the connection information dialog
        std::function<void()> saveSettings;                 // the settings file
        std::function<void()> backToMenu; // the list gives way to the network menu
    };

    WifiJoin(NetworkState &state, WifiPower &power, Settings &settings, Hooks hooks)
        : state_(state), power_(power), settings_(settings), hooks_(std::move(hooks)) {}

    // Joins the entry, whose name the screen has decoded. True when the
    // device ends connected.
    bool connectAccessPoint(const WifiApEntry &entry, const QString &name);

private:
    bool connectNow();
    void call(const std::function<void()> &hook);

    NetworkState &state_;
    WifiPower &power_;
    Settings &settings_;
    Hooks hooks_;
};

#endif // WIFIJOIN_H
