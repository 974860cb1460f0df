#include "BoardControl.h"

#include "DeviceControl.h"
#include "DeviceRoot.h"
#include "KernelModules.h"
#include "Storage.h"

std::string SdCardDevice;

namespace {
std::atomic<bool> boardControlNodeOpen{false};
bool boardControlCodecOn = false;
const char *const boardControlSoundModule = "/lib/modules/snd_soc_codec.ko";
} // namespace

void BoardControl::openNode() {
    boardControlNodeOpen = true;
}

bool BoardControl::nodeOpen() {
    return boardControlNodeOpen;
}

int BoardControl::state(int request, int fallback) {
    if (!boardControlNodeOpen) {
        return fallback;
    }
    return DeviceControl::instance().state(request, fallback);
}

void BoardControl::setPviMode(int mode) {
    DeviceControl::instance().send(DeviceControl::DriverMode, mode);
}

void BoardControl::soundCodecOn() {
    if (boardControlCodecOn) {
        return;
    }
    DeviceControl::instance().send(DeviceControl::SoundCodecFirst, 1);
    DeviceControl::instance().send(DeviceControl::SoundCodecSecond, 1);
    KernelModules::instance().insert(boardControlSoundModule, {});
    boardControlCodecOn = true;
}

void BoardControl::soundCodecOff() {
    if (!boardControlCodecOn) {
        return;
    }
    KernelModules::instance().remove(KernelModules::canonicalName(boardControlSoundModule));
    boardControlCodecOn = false;
    DeviceControl::instance().send(DeviceControl::SoundCodecSecond, 0);
    DeviceControl::instance().send(DeviceControl::SoundCodecFirst, 0);
}

bool BoardControl::soundCodecIsOn() {
    return boardControlCodecOn;
}

void BoardControl::cardReaderOff() {
    DeviceControl::instance().send(DeviceControl::CardReaderPower, 0);
}

void BoardControl::cardReaderOn() {
    DeviceControl::instance().send(DeviceControl::CardReaderPower, 1);
}

void BoardControl::udiskPowerOff() {
    DeviceControl::instance().send(DeviceControl::UsbDiskPower, 0);
}

void BoardControl::umountSdCard(std::string &sdCardDevice) {
    sdCardDevice.clear();
    Storage::instance().unmount(DeviceRoot::sdCardMountPoint());
}

void BoardControl::reset() {
    boardControlNodeOpen = false;
    boardControlCodecOn = false;
}
