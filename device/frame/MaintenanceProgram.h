#ifndef MAINTENANCEPROGRAM_H
#define MAINTENANCEPROGRAM_H

#include <string>

class DeviceCommands;

// The SD card's maintenance program /mnt/mmc/apm, run at start-up only when
// it carries a valid detached Ed25519 signature (/mnt/mmc/apm.sig, 64 bytes)
// by the key of the device's settings. The program is read once, checked,
// and run from a private copy, so a card changed after the check cannot
// swap what runs.
class MaintenanceProgram {
public:
    enum Outcome {
        Absent = 0,  // no program on the card
        Refused = 1, // no key, no or a wrong signature, unreadable or too large
        Ran = 2,
    };
    // The largest program accepted.
    static constexpr long long MaximumSize = 64LL * 1024 * 1024;

    // Checks and runs the program (device paths); status receives its exit
    // status when it ran. publicKeyHex: the 64 hex digits of the key.
    static int runIfTrusted(const std::string &programPath, const std::string &publicKeyHex,
                            DeviceCommands &commands, int *status = nullptr);
};

#endif // MAINTENANCEPROGRAM_H
