#ifndef SIMULATEDDEVICECOMMANDS_H
#define SIMULATEDDEVICECOMMANDS_H

#include "DeviceCommands.h"

// The board's commands on a desktop: device programs and the file-system
// flush are only logged and succeed (the flush after as long as the board's
// flush_ms says, a storage beside a busy writer); a factory copy is made
// for real, since the simulated device keeps its files on the desktop's
// disk.
class SimulatedDeviceCommands : public DeviceCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override;
    void syncFileSystems() override;
    bool installCopy(const std::string &source, const std::string &target) override;
};

#endif // SIMULATEDDEVICECOMMANDS_H
