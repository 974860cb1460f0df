#include "KxHandOver.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The folder this program was started from, with its final "/"; empty when
// it cannot be read.
std::string kxOwnFolder(const char *argv0) {
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", path.data(), PATH_MAX);
    std::string program =
        length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : argv0;
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

} // namespace

int kxHandOver(const char *program, char **argv) {
    const std::string path = kxOwnFolder(argv[0]) + program;
    execv(path.c_str(), argv);
    std::fprintf(stderr, "kxtool: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}
