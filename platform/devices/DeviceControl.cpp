#include "DeviceControl.h"

#include "SimulatedDeviceControl.h"

namespace {
DeviceControl *deviceControlInstalled = nullptr;
} // namespace

DeviceControl::~DeviceControl() = default;

int DeviceControl::state(int request, int fallback) {
    int value = fallback;
    return query(request, value) ? value : fallback;
}

DeviceControl &DeviceControl::instance() {
    static SimulatedDeviceControl simulated;
    return deviceControlInstalled ? *deviceControlInstalled : simulated;
}

void DeviceControl::setInstance(DeviceControl *control) {
    deviceControlInstalled = control;
}
