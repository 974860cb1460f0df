#ifndef REALDEVICECOMMANDS_H
#define REALDEVICECOMMANDS_H

#include "DeviceCommands.h"

// The board's commands as they are: programs started with fork and exec
// (an argument vector, no shell), sync(2), and the atomic copy.
class RealDeviceCommands : public DeviceCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override;
    void syncFileSystems() override;
    bool installCopy(const std::string &source, const std::string &target) override;
};

#endif // REALDEVICECOMMANDS_H
