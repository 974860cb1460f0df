#include "SimulatedDeviceCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "SimulatedBoard.h"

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
    // As long as the board is told a flush takes (a storage beside a busy
    // writer): the device log's line says when it ended.
    const int ms =
        std::max(0, std::min(SimulatedBoard::readState("flush_ms", 0), SimulatedBoard::MaxFlushMs));
    std::fprintf(stderr, "simulated device: sync\n");
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    SimulatedBoard::log("commands", "sync", "", ms);
}

bool SimulatedDeviceCommands::installCopy(const std::string &source, const std::string &target) {
    std::fprintf(stderr, "simulated device: copy %s to %s\n", source.c_str(), target.c_str());
    return copyAtomically(source, target);
}
