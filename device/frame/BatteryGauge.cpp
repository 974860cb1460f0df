#include "BatteryGauge.h"

#include <atomic>

#include "Battery.h"
#include "DeviceControl.h"

namespace {
std::atomic<int> batteryGaugeLevel{0};
std::atomic<int> batteryGaugeVoltage{0};
// Set by the reading, cleared only by a new run: the power-off follows.
std::atomic<bool> batteryGaugeLow{false};

int batteryGaugeLevelOf(const int (&floors)[5], int voltage) {
    for (int i = 0; i < 5; ++i) {
        if (voltage >= floors[i]) {
            return 5 - i;
        }
    }
    return 0;
}

} // namespace

int BatteryGauge::level2416(int voltage) {
    // The lowest reading of levels 5 down to 1.
    static const int floors[] = {791, 779, 767, 756, 746};
    return batteryGaugeLevelOf(floors, voltage);
}

int BatteryGauge::levelOther(int voltage) {
    static const int floors[] = {615, 603, 591, 578, 565};
    return voltage <= 550 ? -1 : batteryGaugeLevelOf(floors, voltage);
}

bool BatteryGauge::belowPowerOff(bool board2416, int voltage) {
    return board2416 ? voltage < 728 : voltage <= 550;
}

bool BatteryGauge::update(bool board2416) {
    const int old = batteryGaugeLevel.load();
    if (DeviceControl::instance().state(DeviceControl::UsbPower, 0) == 1) {
        return false;
    }
    const int voltage = Battery::instance().readVoltage(board2416);
    batteryGaugeVoltage.store(voltage);
    if (belowPowerOff(board2416, voltage)) {
        batteryGaugeLow.store(true);
    }
    const int level = board2416 ? level2416(voltage) : levelOther(voltage);
    if (level < 0) {
        return false;
    }
    batteryGaugeLevel.store(level);
    return level != old;
}

int BatteryGauge::level() {
    return batteryGaugeLevel.load();
}

int BatteryGauge::lastVoltage() {
    return batteryGaugeVoltage.load();
}

bool BatteryGauge::lowPower() {
    return batteryGaugeLow.load();
}

void BatteryGauge::reset() {
    batteryGaugeLevel.store(0);
    batteryGaugeVoltage.store(0);
    batteryGaugeLow.store(false);
}

void BatteryGauge::clearLowPower() {
    batteryGaugeLow.store(false);
}
