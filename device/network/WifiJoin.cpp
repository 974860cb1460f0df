#include "WifiJoin.h"

#include "EssidScript.h"
#include "NetworkState.h"
#include "WifiApTable.h"
#include "WifiPower.h"
#include "WpaConfigFiles.h"

void WifiJoin::call(const std::function<void()> &hook) {
    if (hook)
        hook();
}

bool WifiJoin::connectNow() {
    power_.connect(settings_.password, settings_.apMode);
    return state_.wifiConnect == 1;
}

bool WifiJoin::connectAccessPoint(const WifiApEntry &entry, const QString &name) {
    // The connection step does nothing while a connection stands: a new
    // network is joined from the powered, unconnected state (a left
    // password entry keeps the old connection).
    auto leaveOld = [this] {
        state_.wifiConnect = 0;
        state_.netConnect = 0;
    };
    settings_.apMode = QString::fromLatin1(entry.security);
    settings_.essid = name;
    // The scripts name the network by the bytes the scan gave: the decoded
    // name is for the screen and the settings only.
    const QByteArray essid(entry.essid, int(qstrnlen(entry.essid, sizeof entry.essid)));
    const bool open =
        QString::fromLatin1(entry.key).contains(QLatin1String("off"), Qt::CaseInsensitive);
    if (open) {
        leaveOld();
        settings_.password.clear();
        EssidScript::write(essid);
        connectNow();
        call(hooks_.saveSettings);
        if (state_.wifiConnect == 1)
            call(hooks_.confirm);
    } else if (settings_.apMode == QLatin1String("wpa") ||
               settings_.apMode == QLatin1String("wpa2")) {
        QString password;
        if (hooks_.askPassword && hooks_.askPassword(password)) {
            leaveOld();
            settings_.password = password;
            WpaConfigFiles::writePskConfigs(essid, settings_.password);
            WpaConfigFiles::writeSupplicantConfig(essid, settings_.password);
            call(hooks_.saveSettings);
            // The essid script names the new network before the first
            // attempt, so that attempt joins it.
            EssidScript::write(essid);
            if (connectNow())
                call(hooks_.confirm);
        }
    } else {
        leaveOld();
        call(hooks_.runWepDialog);
        EssidScript::write(essid);
        connectNow();
        call(hooks_.saveSettings);
        if (state_.wifiConnect == 1)
            call(hooks_.confirm);
    }
    if (state_.wifiConnect == 0)
        connectNow();
    if (state_.wifiConnect != 1)
        return false;
    call(hooks_.confirm);
    call(hooks_.showInfo);
    call(hooks_.backToMenu);
    return true;
}
