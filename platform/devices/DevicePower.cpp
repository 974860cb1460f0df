#include "DevicePower.h"

#include "SimulatedDevicePower.h"

namespace {
DevicePower *devicePowerInstalled = nullptr;
} // namespace

DevicePower::~DevicePower() = default;

DevicePower &DevicePower::instance() {
    static SimulatedDevicePower simulated;
    return devicePowerInstalled ? *devicePowerInstalled : simulated;
}

void DevicePower::setInstance(DevicePower *power) {
    devicePowerInstalled = power;
}
