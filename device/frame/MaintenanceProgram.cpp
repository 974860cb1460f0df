#include "MaintenanceProgram.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "DeviceCommands.h"
#include "DeviceRoot.h"

namespace {

bool maintenanceProgramRead(const std::string &path, long long limit,
                            std::vector<unsigned char> &bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > limit) {
        return false;
    }
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char *>(bytes.data()), size));
}

bool maintenanceProgramWriteAll(int fd, const std::vector<unsigned char> &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

int MaintenanceProgram::runIfTrusted(const std::string &programPath,
                                     const std::string &publicKeyHex, DeviceCommands &commands,
                                     int *status) {
    const std::string program = DeviceRoot::map(programPath);
    if (::access(program.c_str(), F_OK) != 0) {
        return Absent;
    }
    if (sodium_init() < 0) {
        return Refused;
    }
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    std::size_t keyLength = 0;
    if (publicKeyHex.size() != 2 * sizeof key ||
        sodium_hex2bin(key, sizeof key, publicKeyHex.c_str(), publicKeyHex.size(), nullptr,
                       &keyLength, nullptr) != 0 ||
        keyLength != sizeof key) {
        return Refused;
    }
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> signature;
    if (!maintenanceProgramRead(program, MaximumSize, bytes) ||
        !maintenanceProgramRead(program + ".sig", crypto_sign_BYTES, signature) ||
        signature.size() != crypto_sign_BYTES ||
        crypto_sign_verify_detached(signature.data(), bytes.data(), bytes.size(), key) != 0) {
        return Refused;
    }
    std::string copy = DeviceRoot::temporary() + "/quillo-apm-XXXXXX";
    const int fd = ::mkstemp(&copy[0]);
    if (fd < 0) {
        return Refused;
    }
    const bool written = maintenanceProgramWriteAll(fd, bytes) && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    if (!written) {
        std::remove(copy.c_str());
        return Refused;
    }
    const int result = commands.run(copy, {});
    std::remove(copy.c_str());
    if (status != nullptr) {
        *status = result;
    }
    return Ran;
}
