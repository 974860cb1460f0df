#include "BatteryGauge.h"

#include <atomic>

#include "Battery.h"
#include "DeviceControl.h"

namespace {
std::atomic<int> batteryGaugeLevel{0};
std::atomic<int> batteryGaugeVoltage{0};
// Set by the reading, cleared only by a new run: the power-off follows.
std::atomic<bool> batteryGaugeLow{false};
} // namespace

int BatteryGauge::level2416(int voltage) {
    if (voltage > 790) {
        return 5;
    }
    if (voltage >= 779) {
        return 4;
    }
    if (voltage >= 767) {
        return 3;
    }
    if (voltage >= 756) {
        return 2;
    }
    if (voltage >= 746) {
        return 1;
    }
    return 0;
}

int BatteryGauge::levelOther(int voltage) {
    if (voltage <= 550) {
        return -1;
    }
    if (voltage > 614) {
        return 5;
    }
    if (voltage >= 603) {
        return 4;
    }
    if (voltage >= 591) {
        return 3;
    }
    if (voltage >= 578) {
        return 2;
    }
    if (voltage >= 565) {
        return 1;
    }
    return 0;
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
