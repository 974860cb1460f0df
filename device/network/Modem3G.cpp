#include "Modem3G.h"

#include "DeviceCommands.h"
#include "NetworkPaths.h"
#include "NetworkState.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

bool Modem3G::validPin(const QString &pin) {
    if (pin.size() < 4 || pin.size() > 8)
        return false;
    for (const QChar c : pin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int Modem3G::exchange(const std::string &command, char (&reply)[ModemExchange::ReplySize]) {
    return ModemExchange::send(NetworkPaths::modemPort(), command, reply, hooks_.timing);
}

void Modem3G::wait(int milliseconds) {
    if (hooks_.wait)
        hooks_.wait(milliseconds);
}

int Modem3G::connect() {
    char reply[ModemExchange::ReplySize] = {0};
    for (;;) {
        switch (state_.net3G) {
        case -1:
            if (DeviceCommands::instance().run(NetworkPaths::modemPower(), {"1"}) < 0) {
                state_.net3G = -1;
                return -1;
            }
            state_.net3G = 0;
            wait(4000);
            break;
        case 0:
            exchange("AT+CFUN=1\n", reply);
            exchange("AT+CPIN?\n", reply);
            if (std::strstr(reply, "+CPIN: READY")) {
                state_.simPin = 0;
                state_.net3G = 2;
            } else if (std::strstr(reply, "+CPIN: SIM PIN")) {
                state_.simPin = 1;
                state_.net3G = 1;
            } else {
                state_.simPin = 2;
                state_.net3G = 4;
            }
            break;
        case 1: {
            if (hooks_.notice)
                hooks_.notice("Please input pin value!");
            wait(2000);
            const QString pin = hooks_.askPin ? hooks_.askPin() : QString();
            // Anything but a PIN's form never reaches the modem.
            if (!validPin(pin))
                return 1;
            state_.simPinCommand = QStringLiteral("AT+CPIN=\"") + pin + QStringLiteral("\"\n");
            exchange(state_.simPinCommand.toStdString(), reply);
            if (std::strstr(reply, "OK"))
                state_.net3G = 2;
            else if (std::strstr(reply, "+CME ERROR: incorrect password"))
                return 1;
            break;
        }
        case 2: {
            if (hooks_.notice)
                hooks_.notice("Search 3G Network...");
            std::remove(NetworkPaths::dialLog().c_str());
            wait(3000);
            DeviceCommands::instance().run(NetworkPaths::modemDial(), {});
            wait(5000);
            wait(5000);
            std::ifstream log(NetworkPaths::dialLog());
            if (log)
                std::cout << log.rdbuf() << std::flush;
            state_.net3G = 3;
            return 3;
        }
        default:
            return state_.net3G;
        }
    }
}

int Modem3G::powerOff() {
    if (state_.netConnect == 1)
        state_.netConnect = 0;
    state_.net3G = -1;
    DeviceCommands::instance().run(NetworkPaths::modemPower(), {"0"});
    return 1;
}
