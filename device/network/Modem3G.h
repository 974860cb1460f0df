#ifndef MODEM3G_H
#define MODEM3G_H

#include "ModemExchange.h"

#include <QString>

#include <functional>
#include <string>

struct NetworkState;

// The 3G modem's dialogue: power, SIM query, PIN, dial, power-off. The
// state (NetworkState::net3G) survives between calls, so a later call
// resumes where the last stopped. What the user sees and types, and the
// waits, go through hooks the screens install.
class Modem3G {
public:
    struct Hooks {
        // A notice run modally ("Please input pin value!", "Search 3G
        // Network..."); it closes itself.
        std::function<void(const char *text)> notice;
        // The PIN entry: the typed text, empty when left.
        std::function<QString()> askPin;
        // A plain wait of the milliseconds.
        std::function<void(int milliseconds)> wait;
        // The exchange's waits.
        ModemExchange::Timing timing;
    };

    Modem3G(NetworkState &state, Hooks hooks) : state_(state), hooks_(std::move(hooks)) {}

    // Runs the dialogue from the present state; answers where it stopped:
    // -1 the power tool did not start, 1 PIN refused or not given, 3
    // dialled, 4 SIM unusable (3 and 4 are returned at once).
    int connect();
    // Switches the modem off; always 1.
    int powerOff();

    // A PIN the card can take: 4 to 8 decimal digits.
    static bool validPin(const QString &pin);

private:
    int exchange(const std::string &command, char (&reply)[ModemExchange::ReplySize]);
    void wait(int milliseconds);

    NetworkState &state_;
    Hooks hooks_;
};

#endif // MODEM3G_H
