#include <gtest/gtest.h>

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "MaintenanceProgram.h"
#include "RealDeviceCommands.h"
#include "ScratchFolder.h"

namespace {

void maintenanceProgramTestWrite(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string maintenanceProgramTestSign(const std::string &bytes, const unsigned char *secret) {
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char *>(bytes.data()),
                         bytes.size(), secret);
    return std::string(reinterpret_cast<char *>(signature), sizeof signature);
}

} // namespace

TEST(MaintenanceProgram, RunsOnlyAProgramSignedByTheSettingsKey) {
    namespace fs = std::filesystem;
    ASSERT_GE(sodium_init(), 0);
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("maintenance-program-root");
    fs::remove_all(folder);
    DeviceRoot::setRoot(folder);
    fs::create_directories(DeviceRoot::sdCard());
    fs::create_directories(DeviceRoot::temporary());

    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, publicKey, sizeof publicKey);
    unsigned char otherPublic[crypto_sign_PUBLICKEYBYTES];
    unsigned char otherSecret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(otherPublic, otherSecret);

    RealDeviceCommands commands;
    const std::string apm = DevicePaths::cardMaintenanceProgram();
    const std::string program = DeviceRoot::map(apm);
    const std::string marker = folder + "/ran";
    const std::string script = "#!/bin/sh\necho ran >> " + marker + "\nexit 4\n";
    int status = -7;
    EXPECT_EQ(MaintenanceProgram::Absent,
              MaintenanceProgram::runIfTrusted(apm, hex, commands, &status));

    maintenanceProgramTestWrite(program, script);
    struct Case {
        const char *what;
        std::string signature;
        std::string key;
    };
    const Case refused[] = {
        {"no signature", "", hex},
        {"another key's signature", maintenanceProgramTestSign(script, otherSecret), hex},
        {"signature of other bytes", maintenanceProgramTestSign(script + " ", secretKey), hex},
        {"short signature", maintenanceProgramTestSign(script, secretKey).substr(1), hex},
        {"no key in the settings", maintenanceProgramTestSign(script, secretKey), ""},
        {"malformed key", maintenanceProgramTestSign(script, secretKey), std::string(64, 'z')},
    };
    for (const Case &c : refused) {
        fs::remove(program + ".sig");
        if (!c.signature.empty()) {
            maintenanceProgramTestWrite(program + ".sig", c.signature);
        }
        EXPECT_EQ(MaintenanceProgram::Refused,
                  MaintenanceProgram::runIfTrusted(apm, c.key, commands))
            << c.what;
    }
    EXPECT_FALSE(fs::exists(marker));

    maintenanceProgramTestWrite(program + ".sig", maintenanceProgramTestSign(script, secretKey));
    ASSERT_EQ(MaintenanceProgram::Ran,
              MaintenanceProgram::runIfTrusted(apm, hex, commands, &status));
    EXPECT_EQ(4, status);
    EXPECT_TRUE(fs::exists(marker));
    // The private copy is gone and the card's file was run from nowhere else.
    EXPECT_TRUE(fs::is_empty(DeviceRoot::temporary()));

    // Tampered after signing: refused.
    maintenanceProgramTestWrite(program, script + "rm -rf /\n");
    EXPECT_EQ(MaintenanceProgram::Refused, MaintenanceProgram::runIfTrusted(apm, hex, commands));

    DeviceRoot::setRoot(saved);
    fs::remove_all(folder);
}
