#include "DeviceKernelModules.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "DeviceRoot.h"

bool DeviceKernelModules::listing(std::vector<std::string> &lines) {
    return readModuleList(lines);
}

int DeviceKernelModules::insert(const std::string &modulePath,
                                const std::vector<std::string> &parameters) {
    std::string joined;
    for (const std::string &parameter : parameters) {
        joined += (joined.empty() ? "" : " ") + parameter;
    }
    const int fd = ::open(DeviceRoot::map(modulePath).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const long result = ::syscall(SYS_finit_module, fd, joined.c_str(), 0);
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int DeviceKernelModules::remove(const std::string &name) {
    return ::syscall(SYS_delete_module, canonicalName(name).c_str(), O_NONBLOCK) == 0 ? 0 : errno;
}
