/*
 * Chooses the module files and parameters of the mass-storage gadget for the board and unloads
 * both modules again afterwards. The choices depend on nothing but their arguments; removeModules
 * alone acts on the kernel's modules, through the KernelModules it is given.
 */
#include "UsbGadget.h"

#include "DevicePaths.h"
#include "KernelModules.h"

std::string UsbGadget::gadgetModule(bool board2416) {
    return board2416 ? DevicePaths::usbGadgetModule2416() : DevicePaths::usbGadgetModule();
}

std::string UsbGadget::controllerModule(bool board2416) {
    return board2416 ? DevicePaths::usbControllerModule2416() : DevicePaths::usbControllerModule();
}

std::string UsbGadget::controllerName(bool board2416) {
    return board2416 ? "s3c_udc_hs" : "s3c2410_udc";
}

std::vector<std::string> UsbGadget::gadgetParameters(bool board2416, bool flashMtd7,
                                                     const std::string &sdDevice) {
    const std::string flash = !board2416  ? DevicePaths::flashBlockDevice()
                              : flashMtd7 ? DevicePaths::flashBlockDevice2416Ubi()
                                          : DevicePaths::flashBlockDevice2416();
    // The number of units has to match the paths in the file entry: a card device turns "luns=1"
    // into "luns=2" and appends its path after a comma.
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
        // The gadget goes first because it uses the controller, and the kernel refuses to unload a
        // module still in use.
        modules.remove("g_file_storage");
        modules.remove(controller);
    }
    return !modules.isLoaded("g_file_storage") && !modules.isLoaded(controller);
}
