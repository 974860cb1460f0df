#ifndef STOREFUZZ_H
#define STOREFUZZ_H

// What the store's page targets share: a device root of their own with an
// empty store folder, and the page state a run left behind forgotten.

#include "DeviceFuzz.h"

#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"

#include <QString>

#include <filesystem>
#include <string>

inline void resetStoreFuzzPage() {
    clearDeviceFuzzFolder("/store");
    const std::string folder = DeviceRoot::map("/store/vq_book/");
    std::filesystem::create_directories(folder);
    StorePageFolder = QString::fromStdString(folder);
    SystemCurStatusFlag = 0;
    StoreOnlineFlag = 0;
    g_packageJsonEmpty = 0;
    g_jsonEntryTable = JsonEntryTable();
}

#endif // STOREFUZZ_H
