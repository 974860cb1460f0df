#ifndef RECORDINGDEVICECOMMANDS_H
#define RECORDINGDEVICECOMMANDS_H

#include <string>
#include <vector>

#include "DeviceCommands.h"

// The board's commands for the frame's tests: records the programs run,
// syncs nothing, copies for real.
class RecordingDeviceCommands : public DeviceCommands {
public:
    std::vector<std::string> programs;
    int run(const std::string &program, const std::vector<std::string> &) override {
        programs.push_back(program);
        return 0;
    }
    void syncFileSystems() override {}
    bool installCopy(const std::string &source, const std::string &target) override {
        return copyAtomically(source, target);
    }
};

#endif // RECORDINGDEVICECOMMANDS_H
