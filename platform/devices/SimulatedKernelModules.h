#ifndef SIMULATEDKERNELMODULES_H
#define SIMULATEDKERNELMODULES_H

#include "KernelModules.h"

// The simulated board's modules: the file /proc/modules below the device
// root, one "name size refs - Live 0x0" line a module. A module named in the
// state file rmmod_fail (one a line) cannot be removed.
class SimulatedKernelModules : public KernelModules {
public:
    bool listing(std::vector<std::string> &lines) override;
    int insert(const std::string &modulePath, const std::vector<std::string> &parameters) override;
    int remove(const std::string &name) override;

private:
    static bool write(const std::vector<std::string> &lines);
};

#endif // SIMULATEDKERNELMODULES_H
