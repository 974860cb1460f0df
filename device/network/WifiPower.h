#ifndef WIFIPOWER_H
#define WIFIPOWER_H

#include <QString>

#include <functional>
#include <string>

struct NetworkState;

// The Wi-Fi module's power and connection: the platform's scripts and tools
// run one after the other (as programs with their arguments, never through
// a shell), each step told to the user in a notice. The flags in
// NetworkState say where Wi-Fi stands.
class WifiPower {
public:
    struct Hooks {
        // A step notice run modally: kind 46 with the text (it closes after
        // 2000 ms), kind 38 the module's picture (400 ms, no text).
        std::function<void(int kind, const char *text)> notice;
        // The main window's polling timer, stopped while a connection is made.
        std::function<void()> stopMainTimer;
        std::function<void()> startMainTimer;
        // A plain wait of the milliseconds.
        std::function<void(int milliseconds)> wait;
        // The 2416 board keeps its store folders on the data partition.
        bool arm2416 = false;
    };

    WifiPower(NetworkState &state, Hooks hooks) : state_(state), hooks_(std::move(hooks)) {}

    // Off from any state; false (flags unchanged) only when the shutdown
    // script cannot be started.
    bool powerOff();
    // Powers the module and loads its driver; false when the driver script
    // cannot be started.
    bool powerOn();
    // Joins the access point the scripts and configurations were written
    // for: the security step (only with a password: wep.sh when the
    // security kind is empty, else wpa.sh), the network name, the address.
    // True when connected.
    bool connect(const QString &password, const QString &securityKind);

    // Some line of the file contains the text.
    static bool checkMod(const std::string &path, const std::string &text);
    // The Wi-Fi driver is loaded.
    static bool checkWifiMod();

private:
    void notice(int kind, const char *text);
    void wait(int milliseconds);
    bool failConnect(const char *stepText);

    NetworkState &state_;
    Hooks hooks_;
};

#endif // WIFIPOWER_H
