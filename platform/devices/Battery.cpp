#include "Battery.h"

#include "SimulatedBattery.h"

namespace {
Battery *batteryInstalled = nullptr;
} // namespace

Battery::~Battery() = default;

Battery &Battery::instance() {
    static SimulatedBattery simulated;
    return batteryInstalled ? *batteryInstalled : simulated;
}

void Battery::setInstance(Battery *battery) {
    batteryInstalled = battery;
}
