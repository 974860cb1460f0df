#include "UsbGadget.h"

#include "KernelModules.h"

std::string UsbGadget::gadgetModule(bool board2416) {
    return board2416 ? "/qte/2416_file/g_file_storage.ko"
                     : "/lib/modules/2.6.21.5-cfs-v19/g_file_storage.ko";
}

std::string UsbGadget::controllerModule(bool board2416) {
    return board2416 ? "/qte/2416_file/s3c-udc-hs.ko"
                     : "/lib/modules/2.6.21.5-cfs-v19/s3c2410_udc.ko";
}

std::string UsbGadget::controllerName(bool board2416) {
    return board2416 ? "s3c_udc_hs" : "s3c2410_udc";
}

std::vector<std::string> UsbGadget::gadgetParameters(bool board2416, bool flashMtd7,
                                                     const std::string &sdDevice) {
    const std::string flash = !board2416  ? "/dev/mtdblock5"
                              : flashMtd7 ? "/dev/mtdblock7"
                                          : "/dev/mtdblock6";
    return {"removable=1", sdDevice.empty() ? "luns=1" : "luns=2", "stall=0",
            "file=" + flash + (sdDevice.empty() ? std::string() : "," + sdDevice)};
}

bool UsbGadget::removeModules(KernelModules &modules, bool board2416) {
    const std::string controller = controllerName(board2416);
    std::vector<std::string> lines;
    if (!modules.listing(lines)) {
        modules.remove("g_file_storage");
        modules.remove(controller);
        return true;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!modules.isLoaded("g_file_storage") && !modules.isLoaded(controller)) {
            return true;
        }
        modules.remove("g_file_storage");
        modules.remove(controller);
    }
    return !modules.isLoaded("g_file_storage") && !modules.isLoaded(controller);
}
