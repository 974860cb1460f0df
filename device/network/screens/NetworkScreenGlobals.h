#ifndef NETWORKSCREENGLOBALS_H
#define NETWORKSCREENGLOBALS_H

#include <QString>

#include "ModemExchange.h"

#include <cstdint>
#include <functional>

class Modem3G;
class QPalette;
class QWidget;
class WifiPower;

// What the network screens share: the network the menu works with, the
// name of the network when the menu opened, the signal-bar pictures, the
// WEP dialog's choices live in MenuGlobals.

// The network the menu works with: 1 Wi-Fi, 0 3G.
extern int NetworkType;
// WifiEssid as it stood when the network menu finished building.
extern QString LastWifiEssid;
// The signal-bar pictures by bar count (0 and 1 share the first).
extern const char *const WifiSignalImages[6];
// 1 when the store window restored its previous page files before it asked
// for a page: that page is rebuilt from them, without a fetch. The store
// window's own flag, under the network screens' name.
extern uint8_t &StorePageRestored;

// The notices and plain waits of the network screens. The program's are
// the modal message dialogs and a blocking sleep; tests install their own.
struct NetworkScreenHooks {
    // A notice of the message kind run modally: kind 46 carries the text
    // (closing after 2000 ms), the other kinds their own picture.
    std::function<void(int kind, const QString &text)> notice;
    std::function<void(int milliseconds)> wait;
    // The typed text of a line of input that starts empty; false when it
    // was left. Never echoed anywhere but on the input bar.
    std::function<bool(QString &typed)> askText;
    // The waits of an AT exchange with the modem.
    ModemExchange::Timing modemTiming;

    static NetworkScreenHooks &installed();
};

// Makes the screens' pictures known as ":/image/<name>"; every screen's
// constructor calls it (the pictures live in a static library).
void networkScreenImages();

// The screens' colours: black text on white in the active and inactive
// groups, and white text for the labels on the black title band.
void networkScreenPalettes(QWidget *screen, QPalette &titlePalette);

void networkScreenNotice(int kind, const QString &text);
void networkScreenWait(int milliseconds);
bool networkScreenAskText(QString &typed);

// The Wi-Fi power and connection and the 3G modem dialogue, their notices,
// waits and PIN entry going through the hooks above, on the program's one
// network state. Without notices the Wi-Fi steps show nothing (the
// automatic download joins unseen).
WifiPower networkScreenWifiPower(bool notices = true);
Modem3G networkScreenModem();

#endif // NETWORKSCREENGLOBALS_H
