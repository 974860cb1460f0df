#ifndef DEVICEKERNELMODULES_H
#define DEVICEKERNELMODULES_H

#include "KernelModules.h"

// The device kernel's modules through the module system calls.
class DeviceKernelModules : public KernelModules {
public:
    bool listing(std::vector<std::string> &lines) override;
    int insert(const std::string &modulePath, const std::vector<std::string> &parameters) override;
    int remove(const std::string &name) override;
};

#endif // DEVICEKERNELMODULES_H
