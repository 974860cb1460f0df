/*
 * Compares the named device paths with their literal values while the root is "/sim". The Wi-Fi
 * script's path comes back already below the root, while the others stay plain device paths
 * without "/sim".
 */
#include <gtest/gtest.h>

#include <string>

#include "DevicePaths.h"
#include "DeviceRoot.h"

TEST(DevicePaths, NamesKeepTheFactoryImagesPaths) {
    const std::string saved = DeviceRoot::root();
    DeviceRoot::setRoot("/sim");
    struct Case {
        std::string name;
        const char *expected;
    };
    const Case cases[] = {
        {DevicePaths::wifiPowerOff(), "/sim/qte/wifi_power_off"},
        {DevicePaths::cardMaintenanceProgram(), "/mnt/mmc/apm"},
        {DevicePaths::flashBlockDevice(), "/dev/mtdblock5"},
        {DevicePaths::flashBlockDevice2416(), "/dev/mtdblock6"},
        {DevicePaths::flashBlockDevice2416Ubi(), "/dev/mtdblock7"},
        {DevicePaths::ubiModule(), "/qte/2416_file/ubi.ko"},
        {DevicePaths::ubiModule8k(), "/qte/2416_file/ubi_8k.ko"},
        {DevicePaths::usbGadgetModule2416(), "/qte/2416_file/g_file_storage.ko"},
        {DevicePaths::usbControllerModule2416(), "/qte/2416_file/s3c-udc-hs.ko"},
        {DevicePaths::usbGadgetModule(), "/lib/modules/2.6.21.5-cfs-v19/g_file_storage.ko"},
        {DevicePaths::usbControllerModule(), "/lib/modules/2.6.21.5-cfs-v19/s3c2410_udc.ko"},
    };
    for (const Case &c : cases) {
        // A mismatch is recorded and the loop goes on, so the saved root is put back below even
        // when a name is wrong.
        EXPECT_EQ(c.expected, c.name);
    }
    DeviceRoot::setRoot(saved);
}
