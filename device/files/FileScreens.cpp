#include "FileScreens.h"

#include "DeviceRoot.h"
#include "FileBrowser.h"
#include "MemorySelect.h"
#include "ScreenOpeners.h"
#include "SearchGlobals.h"

void installFileScreens() {
    ScreenOpeners::screenFactories[MemorySelect::kStatus] = [](int) -> QWidget * {
        return new MemorySelect();
    };
    ScreenOpeners::screenFactories[FileBrowser::kStatus] = [](int) -> QWidget * {
        const std::string root = FileBrowserStorage == 1 ? DeviceRoot::sdCardMountPoint()
                                                         : DeviceRoot::flashMountPoint();
        return new FileBrowser(QString::fromStdString(root));
    };
}
