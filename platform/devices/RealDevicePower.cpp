#include "RealDevicePower.h"

#include <sys/reboot.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "BackgroundThreads.h"
#include "DeviceCommands.h"
#include "DeviceRoot.h"

DevicePower::WakeReason RealDevicePower::suspend() {
    // The system image's suspend program returns when the board wakes.
    DeviceCommands::instance().run(DeviceRoot::map("/lib/modules/apm"), {});
    return WokeOther;
}

void RealDevicePower::runPowerOffPrograms() {
    DeviceCommands &commands = DeviceCommands::instance();
    commands.run(DeviceRoot::map("/data/poweroff1"), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    commands.run(DeviceRoot::map("/data/poweroff2"), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    commands.run(DeviceRoot::map("/data/poweroff2"), {});
}

void RealDevicePower::powerOff(int processId) {
    // The tool ends this program and the board: what the program's threads
    // were handed is written first.
    BackgroundThreads::finishAll();
    DeviceCommands::instance().run(DeviceRoot::map("/qte/poweroff"), {std::to_string(processId)});
}

void RealDevicePower::reboot() {
    BackgroundThreads::finishAll();
    ::sync();
    ::reboot(RB_AUTOBOOT);
}
