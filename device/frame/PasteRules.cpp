#include "PasteRules.h"

#include "DeviceRoot.h"

namespace {

std::string pasteRulesWithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

bool pasteRulesIsWithin(const std::string &path, const std::string &folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            (folder == "/" || path[folder.size()] == '/'));
}

} // namespace

bool PasteRules::fits(uint64_t freeKB, int64_t copyFileSize) {
    const uint64_t limit = (freeKB / 100) * 95;
    const int64_t need = copyFileSize / 1024;
    return need >= 0 && static_cast<uint64_t>(need) < limit;
}

int PasteRules::storageOf(const std::string &destination) {
    const std::string path = pasteRulesWithoutSlash(destination);
    if (pasteRulesIsWithin(path, DeviceRoot::flashMountPoint())) {
        return 1;
    }
    if (pasteRulesIsWithin(path, DeviceRoot::sdCardMountPoint())) {
        return 0;
    }
    return -1;
}

PasteRules::Verdict PasteRules::check(const std::string &markedPath, const std::string &destination,
                                      bool move) {
    const std::string entry = pasteRulesWithoutSlash(markedPath);
    const std::string target = pasteRulesWithoutSlash(destination);
    if (pasteRulesIsWithin(target, entry)) {
        return StopIntoItself;
    }
    const std::string::size_type slash = entry.find_last_of('/');
    const std::string folder =
        slash == 0 ? "/" : entry.substr(0, slash == std::string::npos ? 0 : slash);
    if (move && folder == target) {
        return StopAlreadyThere;
    }
    return Paste;
}
