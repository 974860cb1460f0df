// The card's maintenance program check: a program, its signature file and
// the settings' key from untrusted bytes. The first byte picks whether the
// target signs the program with a key of its own (and whether it then
// changes the program behind the signature), so that both the refusals and
// the run are reached. Nothing is ever run: the commands only record the
// copy they were handed.
#include "../support/DeviceFuzz.h"

#include "DeviceCommands.h"
#include "MaintenanceProgram.h"

#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class RecordingCommands : public DeviceCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &) override {
        ++runs;
        std::ifstream in(program, std::ios::binary);
        ran.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        copy = program;
        return 7;
    }
    void syncFileSystems() override {}
    bool installCopy(const std::string &, const std::string &) override { return false; }

    int runs = 0;
    std::string ran;
    std::string copy;
};

std::string toHex(const unsigned char *bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(&hex[0], hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 || sodium_init() < 0) {
        return 0;
    }
    static unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    static unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    static bool keyMade = false;
    if (!keyMade) {
        unsigned char seed[crypto_sign_SEEDBYTES] = {};
        crypto_sign_seed_keypair(publicKey, secretKey, seed);
        keyMade = true;
    }
    const uint8_t mode = data[0];
    const std::vector<std::string> parts = deviceFuzzParts(data + 1, size - 1, 3);
    std::string program = parts[0];
    std::string signature = parts[1];
    std::string keyHex = parts[2];
    const bool signs = (mode & 1) != 0;
    const bool tampers = signs && (mode & 2) != 0;
    if (signs) {
        unsigned char made[crypto_sign_BYTES];
        crypto_sign_detached(made, nullptr, reinterpret_cast<const unsigned char *>(program.data()),
                             program.size(), secretKey);
        signature.assign(reinterpret_cast<const char *>(made), sizeof made);
        keyHex = toHex(publicKey, sizeof publicKey);
        if (tampers) {
            program += static_cast<char>(mode);
        }
    }

    clearDeviceFuzzFolder(DeviceRoot::sdCardMountPoint() + "");
    clearDeviceFuzzFolder("/tmp");
    if ((mode & 4) == 0) {
        writeDeviceFuzzFile(DeviceRoot::sdCardMountPoint() + "/apm", program);
    }
    if ((mode & 8) == 0) {
        writeDeviceFuzzFile(DeviceRoot::sdCardMountPoint() + "/apm.sig", signature);
    }
    RecordingCommands commands;
    int status = -100;
    const int outcome = MaintenanceProgram::runIfTrusted(DeviceRoot::sdCardMountPoint() + "/apm",
                                                         keyHex, commands, &status);

    if ((mode & 4) != 0) {
        deviceFuzzCheck(outcome == MaintenanceProgram::Absent && commands.runs == 0);
    } else if (signs && !tampers && (mode & 8) == 0) {
        // The one signed, unchanged program runs, from a copy that holds
        // exactly what was checked and is gone afterwards.
        deviceFuzzCheck(outcome == MaintenanceProgram::Ran && commands.runs == 1 && status == 7);
        deviceFuzzCheck(commands.ran == program);
        deviceFuzzCheck(!std::filesystem::exists(commands.copy));
    } else if (signs) {
        deviceFuzzCheck(outcome == MaintenanceProgram::Refused && commands.runs == 0);
    } else {
        deviceFuzzCheck(commands.runs == (outcome == MaintenanceProgram::Ran ? 1 : 0));
    }
    return 0;
}
