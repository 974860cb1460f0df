/*
 * Looks for the helper beside the running executable and shares its path between threads through
 * one mutex-guarded string, which stays empty when no executable helper is found.
 */
#include "HelperPrograms.h"

#include <climits>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

std::mutex helperLock;
std::string helperSvgDrawer;

} // namespace

const char *const HelperPrograms::SvgDrawerName = "quillo-svgdraw";

std::string HelperPrograms::programFolder() {
    std::vector<char> path(PATH_MAX + 1);
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), PATH_MAX);
    if (length <= 0) {
        return std::string();
    }
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

void HelperPrograms::installBesideProgram() {
    const std::string folder = programFolder();
    const std::string drawer = folder + SvgDrawerName;
    // The folder is tested first: with an empty one, access would look for the bare name in the
    // working directory.
    setSvgDrawer(!folder.empty() && ::access(drawer.c_str(), X_OK) == 0 ? drawer : std::string());
}

void HelperPrograms::setSvgDrawer(const std::string &path) {
    std::lock_guard<std::mutex> lock(helperLock);
    helperSvgDrawer = path;
}

std::string HelperPrograms::svgDrawer() {
    std::lock_guard<std::mutex> lock(helperLock);
    return helperSvgDrawer;
}
