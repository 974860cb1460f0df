#include "DeviceRoot.h"

#include <cstdlib>

#ifndef QUILLO_DEFAULT_ROOT
#define QUILLO_DEFAULT_ROOT "/"
#endif

namespace {

std::string trimmedRoot(std::string root) {
    if (root.empty()) {
        return "/";
    }
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    return root;
}

std::string &rootCell() {
    static std::string root = [] {
        const char *env = std::getenv("QUILLO_ROOT");
        return trimmedRoot(env != nullptr && *env != '\0' ? env : QUILLO_DEFAULT_ROOT);
    }();
    return root;
}

} // namespace

const std::string &DeviceRoot::root() {
    return rootCell();
}

void DeviceRoot::setRoot(const std::string &root) {
    rootCell() = trimmedRoot(root);
}

std::string DeviceRoot::map(const std::string &devicePath) {
    const std::string &r = root();
    if (devicePath.empty() || devicePath[0] != '/' || r == "/") {
        return devicePath;
    }
    return r + devicePath;
}

std::string DeviceRoot::unmap(const std::string &hostPath) {
    const std::string &r = root();
    if (r == "/" || hostPath.size() <= r.size() || hostPath.compare(0, r.size(), r) != 0 ||
        hostPath[r.size()] != '/') {
        return hostPath;
    }
    return hostPath.substr(r.size());
}

std::string DeviceRoot::qteShare() {
    return map("/qte/share");
}
std::string DeviceRoot::userManual() {
    return map("/qte/usermanual.pdf");
}

std::string DeviceRoot::dataRoot() {
    return map("/data/");
}

std::string DeviceRoot::dataEtc() {
    return map("/data/etc");
}

std::string DeviceRoot::sdCard() {
    return map(sdCardMountPoint());
}

std::string DeviceRoot::flash() {
    return map(flashMountPoint());
}

std::string DeviceRoot::deviceNode(const std::string &name) {
    return map(deviceNodePath(name));
}

std::string DeviceRoot::temporary() {
    return map("/tmp");
}

std::string DeviceRoot::sdCardMountPoint() {
    return "/mnt/mmc";
}

std::string DeviceRoot::flashMountPoint() {
    return "/mnt/flash";
}

std::string DeviceRoot::dataFolder() {
    return "/data";
}

std::string DeviceRoot::deviceNodePath(const std::string &name) {
    return "/dev/" + name;
}
