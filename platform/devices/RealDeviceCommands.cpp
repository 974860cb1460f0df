#include "RealDeviceCommands.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

int RealDeviceCommands::run(const std::string &program, const std::vector<std::string> &arguments) {
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments) {
        argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RealDeviceCommands::syncFileSystems() {
    ::sync();
}

bool RealDeviceCommands::installCopy(const std::string &source, const std::string &target) {
    return copyAtomically(source, target);
}
