#ifndef DEVICEPATHS_H
#define DEVICEPATHS_H

#include <string>

// Fixed files and programs of the device's factory image, mapped below the
// device root like every other fixed path.
class DevicePaths {
public:
    static std::string factoryData();            // /qte/data: factory copy of /data
    static std::string factoryCovers();          // /qte/quillocover: factory cover databases
    static std::string packageUnpacker();        // /qte/lzop_acce
    static std::string fileIndexScript();        // /data/etc/make_fileopeninfo
    static std::string etcFileIndex();           // /etc/fileopeninfo
    static std::string booksDatabaseFolder();    // /data/.Folivant
    static std::string rootFlashFolder();        // /root/flash
    static std::string wifiPowerOff();           // /qte/wifi_power_off
    static std::string certificateAuthorities(); // /etc/ssl/certs/ca-certificates.crt

    // Device paths, not mapped: the board services (MaintenanceProgram,
    // Storage, KernelModules) map them themselves, and the USB gadget hands
    // the block devices to the kernel as they stand.
    static std::string cardMaintenanceProgram();  // /mnt/mmc/apm
    static std::string flashBlockDevice();        // /dev/mtdblock5: older board's user flash
    static std::string flashBlockDevice2416();    // /dev/mtdblock6: 2416 board's user flash
    static std::string flashBlockDevice2416Ubi(); // /dev/mtdblock7: 2416 board, UBI layout
    static std::string ubiModule();               // /qte/2416_file/ubi.ko
    static std::string ubiModule8k();             // /qte/2416_file/ubi_8k.ko
    static std::string usbGadgetModule2416();     // /qte/2416_file/g_file_storage.ko
    static std::string usbControllerModule2416(); // /qte/2416_file/s3c-udc-hs.ko
    static std::string usbGadgetModule();         // /lib/modules/2.6.21.5-cfs-v19/g_file_storage.ko
    static std::string usbControllerModule();     // /lib/modules/2.6.21.5-cfs-v19/s3c2410_udc.ko
};

#endif // DEVICEPATHS_H
