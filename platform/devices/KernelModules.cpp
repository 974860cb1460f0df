#include "KernelModules.h"

#include <fstream>
#include <sstream>

#include "DeviceRoot.h"
#include "SimulatedKernelModules.h"

namespace {
KernelModules *kernelModulesInstalled = nullptr;
} // namespace

KernelModules::~KernelModules() = default;

std::string KernelModules::canonicalName(const std::string &modulePathOrName) {
    std::string name = modulePathOrName.substr(modulePathOrName.find_last_of('/') + 1);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".ko") == 0) {
        name.resize(name.size() - 3);
    }
    for (char &c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    return name;
}

bool KernelModules::isLoaded(const std::string &name) {
    const std::string wanted = canonicalName(name);
    std::vector<std::string> lines;
    if (!listing(lines)) {
        return false;
    }
    for (const std::string &line : lines) {
        std::istringstream fields(line);
        std::string first;
        if (fields >> first && first == wanted) {
            return true;
        }
    }
    return false;
}

bool KernelModules::readModuleList(std::vector<std::string> &lines) {
    std::ifstream in(DeviceRoot::map("/proc/modules"));
    if (!in) {
        return false;
    }
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return true;
}

KernelModules &KernelModules::instance() {
    static SimulatedKernelModules simulated;
    return kernelModulesInstalled ? *kernelModulesInstalled : simulated;
}

void KernelModules::setInstance(KernelModules *modules) {
    kernelModulesInstalled = modules;
}
