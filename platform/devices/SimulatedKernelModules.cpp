#include "SimulatedKernelModules.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DeviceRoot.h"
#include "SimulatedBoard.h"

namespace {

std::string simulatedKernelModulesArgs(const std::string &first,
                                       const std::vector<std::string> &rest) {
    std::string out = "\"" + first + "\"";
    for (const std::string &item : rest) {
        out += ",\"" + item + "\"";
    }
    return out;
}

// The 2416 board's device controller tells a charger from a PC in its
// driver file once it is loaded: "Adapter" for a charger.
void simulatedKernelModulesControllerState(const std::string &name, bool loaded) {
    if (name != "s3c_udc_hs") {
        return;
    }
    const std::string path = DeviceRoot::map("/proc/driver/udc");
    if (!loaded) {
        std::remove(path.c_str());
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ifstream host(SimulatedBoard::stateFile("usb_host"));
    std::string kind;
    std::getline(host, kind);
    std::ofstream(path, std::ios::trunc) << "s3c-udc-hs\nconnected: "
                                         << (kind == "charger" ? "Adapter"
                                             : kind == "pc"    ? "Host"
                                                               : "none")
                                         << "\n";
}

} // namespace

bool SimulatedKernelModules::listing(std::vector<std::string> &lines) {
    return readModuleList(lines);
}

bool SimulatedKernelModules::write(const std::vector<std::string> &lines) {
    const std::string path = DeviceRoot::map("/proc/modules");
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        for (const std::string &line : lines) {
            out << line << '\n';
        }
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

int SimulatedKernelModules::insert(const std::string &modulePath,
                                   const std::vector<std::string> &parameters) {
    const std::string name = canonicalName(modulePath);
    int result = 0;
    std::vector<std::string> lines;
    listing(lines);
    if (isLoaded(name)) {
        result = EEXIST;
    } else {
        lines.push_back(name + " 16384 0 - Live 0x00000000");
        result = write(lines) ? 0 : EIO;
    }
    if (result == 0) {
        simulatedKernelModulesControllerState(name, true);
    }
    SimulatedBoard::log("modules", "insmod", simulatedKernelModulesArgs(modulePath, parameters),
                        result);
    return result;
}

int SimulatedKernelModules::remove(const std::string &name) {
    const std::string wanted = canonicalName(name);
    std::ifstream failing(SimulatedBoard::stateFile("rmmod_fail"));
    std::string refused;
    bool stuck = false;
    while (std::getline(failing, refused)) {
        stuck = stuck || canonicalName(refused) == wanted;
    }
    std::vector<std::string> lines;
    int result = ENOENT;
    if (listing(lines)) {
        std::vector<std::string> kept;
        for (const std::string &line : lines) {
            std::istringstream fields(line);
            std::string first;
            fields >> first;
            if (first == wanted && !stuck) {
                result = 0;
            } else {
                if (first == wanted) {
                    result = EBUSY;
                }
                kept.push_back(line);
            }
        }
        if (result == 0 && !write(kept)) {
            result = EIO;
        }
        if (result == 0) {
            simulatedKernelModulesControllerState(wanted, false);
        }
    }
    SimulatedBoard::log("modules", "rmmod", simulatedKernelModulesArgs(name, {}), result);
    return result;
}
