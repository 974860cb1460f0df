// Stand-ins for the SD card handling, USB mass-storage mode, the automatic
// download screen and the media index walk, until those land in their own
// files (which replace this one): a card is taken as always present, no
// the card's state is only noted, no cable is ever handled and the index
// has five empty sections.

#include <QTimer>

#include "BoardControl.h"
#include "DeviceControl.h"
#include "EinkGlobals.h"
#include "FileOpenInfoCategory.h"
#include "FrameStorageEvents.h"
#include "MainWindow.h"

std::atomic<int32_t> SdCardnotPluginFlag{0};
std::atomic<uint8_t> SdChangeFlag{0};
int32_t UsbStorageExported = 0;

QStringList buildMediaIndex() {
    QStringList lines;
    for (int k = 0; k < FileOpenInfoSectionCount; ++k) {
        const QString &name = fileOpenInfoCategories[k].name;
        lines << name << QStringLiteral("End") + name << QString();
    }
    return lines;
}

void MainWindow::CheckSdCard() {
    SdCardnotPluginFlag = BoardControl::state(DeviceControl::SdDetect, 0) == 1 ? 0 : 1;
}

void MainWindow::InitCheckSdPlug() {
    SdCardnotPluginFlag = DeviceControl::instance().state(DeviceControl::SdDetect, 0) == 1 ? 0 : 1;
}

void MainWindow::umountsd_slot() {}

void MainWindow::RemoveTrace_slot() {
    UiFreshMode = 0;
    update();
}

void MainWindow::CheckUsb() {}

void MainWindow::USBmodeEnter_slot() {}

void MainWindow::disconnectToPc() {
    update_slot(1);
}

void MainWindow::AutoDowloadFunc() {}
