#include "SimulatedDeviceCommands.h"

#include <cstdio>

int SimulatedDeviceCommands::run(const std::string &program,
                                 const std::vector<std::string> &arguments) {
    std::string line = "simulated device: run " + program;
    for (const std::string &argument : arguments) {
        line += " '" + argument + "'";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return 0;
}

void SimulatedDeviceCommands::syncFileSystems() {
    std::fprintf(stderr, "simulated device: sync\n");
}

bool SimulatedDeviceCommands::installCopy(const std::string &source, const std::string &target) {
    std::fprintf(stderr, "simulated device: copy %s to %s\n", source.c_str(), target.c_str());
    return copyAtomically(source, target);
}
