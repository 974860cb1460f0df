#include "DeviceRoot.h"

#include <cstdlib>
#include <memory>
#include <mutex>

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

// The root is read by the program's own threads (the file-system flush,
// the category databases' queue) while a test or a tool sets another: each
// reader takes a copy of its own under the lock.
struct DeviceRootCell {
    std::mutex mutex;
    std::string root;
};

DeviceRootCell &rootCell() {
    // Never destroyed: a thread that ends after the program's statics still
    // finds it.
    static DeviceRootCell *cell = [] {
        auto *made = new DeviceRootCell;
        const char *env = std::getenv("QUILLO_ROOT");
        made->root = trimmedRoot(env != nullptr && *env != '\0' ? env : QUILLO_DEFAULT_ROOT);
        return made;
    }();
    return *cell;
}

// The root a thread works in while it runs work handed over in another
// root (its ThreadRoot's); null when it follows the program's.
const std::string *&threadRoot() {
    thread_local const std::string *root = nullptr;
    return root;
}

} // namespace

std::string DeviceRoot::root() {
    if (const std::string *own = threadRoot()) {
        return *own;
    }
    DeviceRootCell &cell = rootCell();
    std::lock_guard<std::mutex> lock(cell.mutex);
    return cell.root;
}

void DeviceRoot::setRoot(const std::string &root) {
    DeviceRootCell &cell = rootCell();
    std::string trimmed = trimmedRoot(root);
    std::lock_guard<std::mutex> lock(cell.mutex);
    cell.root.swap(trimmed);
}

DeviceRoot::ThreadRoot::ThreadRoot(const std::string &root)
    : root_(trimmedRoot(root)), saved_(threadRoot()) {
    threadRoot() = &root_;
}

DeviceRoot::ThreadRoot::~ThreadRoot() {
    threadRoot() = saved_;
}

std::string DeviceRoot::map(const std::string &devicePath) {
    const std::string r = root();
    if (devicePath.empty() || devicePath[0] != '/' || r == "/") {
        return devicePath;
    }
    return r + devicePath;
}

std::string DeviceRoot::unmap(const std::string &hostPath) {
    const std::string r = root();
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
