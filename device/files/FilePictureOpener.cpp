/*
 * Checks the stored size of a picture against the limits, then replaces the current view with a
 * new one under status 19. A refused picture leaves the earlier view and the status untouched,
 * because the check comes first.
 */
#include "FilePictureOpener.h"

#include <QSize>

#include <cstdio>

#include "BoardControl.h"
#include "DeviceRoot.h"
#include "FileScreenHooks.h"
#include "KXQtPictureReader.h"
#include "PhotoView.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"

bool openFilePicture(const QString &path) {
    const QString host = QString::fromStdString(DeviceRoot::map(path.toStdString()));
    BoardControl::setPviMode(0);
    const QSize size = KXQtPictureReader(host).storedSize();
    std::printf("\n\n  The picture pixel is %d %d\n", size.width(), size.height());
    // One side too large is enough: 2592 x 100 is refused, 2591 x 1943 still opens.
    if (size.width() > FilePictureMaximumWidth || size.height() > FilePictureMaximumHeight) {
        fileScreenHooks().message(16);
        // Mode 1 has to come back on this way out too.
        BoardControl::setPviMode(1);
        return false;
    }
    BoardControl::setPviMode(1);
    pushScreenStatusOnly();
    SystemCurStatusFlag = 19;
    SystemUpStatusFlag[ScreenStatusDepth - 1] = 19;
    delete ViewImageWidget;
    ViewImageWidget = new PhotoView(nullptr, host, 0);
    ViewImageWidget->show();
    return true;
}
