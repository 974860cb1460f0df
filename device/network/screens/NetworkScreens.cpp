#include "NetworkScreens.h"

#include "AutoDownloadNetwork.h"
#include "ScreenOpeners.h"
#include "WifiSettings.h"

void installNetworkScreens() {
    // The scheduled downloads join the network the reader set up here.
    static AutoDownloadNetwork autoDownloadNetwork;
    AutoDownloadWifi::installed = &autoDownloadNetwork;
    for (int status : {23, 24, 27, 28}) {
        ScreenOpeners::screenFactories[status] = [](int) -> QWidget * {
            return new WifiSettings(nullptr, Qt::WindowFlags());
        };
    }
}
