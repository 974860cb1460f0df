#ifndef BOOTSTORAGE_H
#define BOOTSTORAGE_H

#include <string>
#include <vector>

// The storage start-up that runs before any window exists: the card's
// signed maintenance program, the mount points' owner, the SD card, the
// flash check and mount by board, the cover databases on both media and
// the Wi-Fi power. Uses the installed board services.
class BootStorage {
public:
    // The settings it needs, read by the caller from the device settings.
    struct Settings {
        bool board2416 = true;
        bool flashMtd7 = true;
        bool flashEnable = false;
        int netMode = 0;
        std::string maintenanceKeyHex;               // the card program's public key
        std::vector<int> checkFailures = {-1, 1280}; // flash check statuses that fail
    };
    // What it leaves for the rest of the program.
    struct Result {
        std::string sdCardDevice;
        bool flashCheckFailed = false;
        int ubiModuleFlag = 0;
        int maintenanceOutcome = 0; // MaintenanceProgram's outcome
    };

    // The cover databases, in their order.
    static const std::vector<std::string> &coverNames();

    static Result run(const Settings &settings);

    // Copies the factory cover databases that the medium's cover folder
    // lacks (creating it); answers the names copied.
    static std::vector<std::string> ensureCovers(const std::string &mediumFolder);
};

#endif // BOOTSTORAGE_H
