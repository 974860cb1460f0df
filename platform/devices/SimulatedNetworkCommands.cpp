#include "SimulatedNetworkCommands.h"

#include "NetworkPaths.h"
#include "SimulatedBoard.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char **environ;

namespace {

int simulatedNetworkCommandsShell(const std::string &script) {
    std::string shell = "/bin/sh";
    std::string path = script;
    char *argv[] = {&shell[0], &path[0], nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, shell.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    // An exit code of 3 returns 3; death by a signal returns -1, as a failed spawn does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool SimulatedNetworkCommands::isStandIn(const std::string &name) {
    for (const char *standIn : {"auto.sh", "rm.sh", "wifi_power_off", "wpa.sh", "auto3.sh",
                                "3G_power_on_off", "tg.sh", "killall"})
        if (name == standIn)
            return true;
    return false;
}

int SimulatedNetworkCommands::run(const std::string &program,
                                  const std::vector<std::string> &arguments) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
    const std::string name = program.substr(program.rfind('/') + 1);
    std::string logged = SimulatedBoard::jsonString(name);
    for (const std::string &argument : arguments)
        logged += "," + SimulatedBoard::jsonString(argument);
    int status = 0;
    if (program == NetworkPaths::wepScript() || program == NetworkPaths::essidScript()) {
        status = simulatedNetworkCommandsShell(program);
    } else if (isStandIn(name)) {
        status = SimulatedBoard::readState("script_" + name, 0);
        // The address file is replaced only when the script's status is 0.
        if (name == "auto3.sh" && status == 0) {
            std::ifstream stateIn(SimulatedBoard::stateFile("wifi_address"));
            std::string address;
            if (!std::getline(stateIn, address) || address.empty())
                address = "192.168.1.100";
            std::ofstream(NetworkPaths::wifiAddressFile(), std::ios::trunc) << address << "\n";
        }
    } else {
        return SimulatedDeviceCommands::run(program, arguments);
    }
    SimulatedBoard::log("network", "run", logged, status);
    return status;
}
