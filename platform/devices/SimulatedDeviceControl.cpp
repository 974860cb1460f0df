#include "SimulatedDeviceControl.h"

#include <string>

#include "SimulatedBoard.h"

bool SimulatedDeviceControl::send(int request, int value) {
    const bool known = request == SoundCodecFirst || request == SoundCodecSecond ||
                       request == Restart || request == UsbDiskPower ||
                       request == CardReaderPower || request == DriverMode || request == UsbConnect;
    SimulatedBoard::log("control", "send", std::to_string(request) + "," + std::to_string(value),
                        known ? 0 : -1);
    return known;
}

bool SimulatedDeviceControl::query(int request, int &value) {
    int result = 0;
    bool known = true;
    switch (request) {
    case UsbPower:
        result = SimulatedBoard::readState("usb_power", 0);
        break;
    case PowerKey:
        result = SimulatedBoard::readState("power_key", 1);
        break;
    case SdDetect:
        result = SimulatedBoard::readState("sd_detect", 0);
        break;
    default:
        known = false;
    }
    SimulatedBoard::log("control", "query", std::to_string(request), known ? result : -1);
    if (known) {
        value = result;
    }
    return known;
}
