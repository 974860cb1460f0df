#include "NetworkScreens.h"

#include "ScreenOpeners.h"
#include "WifiSettings.h"

void installNetworkScreens() {
    for (int status : {23, 24, 27, 28}) {
        ScreenOpeners::screenFactories[status] = [](int) -> QWidget * {
            return new WifiSettings(nullptr, Qt::WindowFlags());
        };
    }
}
