#ifndef USBGADGET_H
#define USBGADGET_H

#include <string>
#include <vector>

class KernelModules;

// The kernel's USB file-storage gadget that lends the flash (and the card,
// when one is mounted) to a PC, and its device-controller module.
class UsbGadget {
public:
    // The gadget module's file for the board.
    static std::string gadgetModule(bool board2416);
    // The device controller's module file and its kernel name.
    static std::string controllerModule(bool board2416);
    static std::string controllerName(bool board2416);
    // The gadget's parameters: one unit (the flash partition) without a
    // card device, two (flash first, card second) with one.
    static std::vector<std::string> gadgetParameters(bool board2416, bool flashMtd7,
                                                     const std::string &sdDevice);

    // Removes gadget and controller, up to five attempts, until no line of
    // the module list names either. False when they are still loaded after
    // the fifth attempt (the device then powers off). An unreadable list
    // gets one removal of each and counts as done.
    static bool removeModules(KernelModules &modules, bool board2416);
};

#endif // USBGADGET_H
