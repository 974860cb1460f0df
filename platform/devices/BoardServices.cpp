#include "BoardServices.h"

#include "AudioSink.h"
#include "Battery.h"
#include "DeviceCommands.h"
#include "DeviceControl.h"
#include "DeviceKernelModules.h"
#include "DevicePower.h"
#include "DeviceRealTimeClock.h"
#include "DeviceStorage.h"
#include "KernelModules.h"
#include "OssAudioSink.h"
#include "RealBattery.h"
#include "RealDeviceCommands.h"
#include "RealDeviceControl.h"
#include "RealDevicePower.h"
#include "RealStorageFormat.h"
#include "RealSystemClock.h"
#include "RealTimeClock.h"
#include "Storage.h"
#include "StorageFormat.h"
#include "SystemClock.h"

void BoardServices::useDevice() {
    static RealDeviceControl control;
    static RealBattery battery;
    static DeviceRealTimeClock clock;
    static DeviceStorage storage;
    static DeviceKernelModules modules;
    static RealDevicePower power;
    static RealDeviceCommands commands;
    static RealSystemClock systemClock;
    static RealStorageFormat format;
    static OssAudioSink audio;
    DeviceControl::setInstance(&control);
    Battery::setInstance(&battery);
    RealTimeClock::setInstance(&clock);
    Storage::setInstance(&storage);
    KernelModules::setInstance(&modules);
    DevicePower::setInstance(&power);
    DeviceCommands::setInstance(&commands);
    SystemClock::setInstance(&systemClock);
    StorageFormat::setInstance(&format);
    AudioSink::setInstance(&audio);
}

void BoardServices::useSimulated() {
    DeviceControl::setInstance(nullptr);
    Battery::setInstance(nullptr);
    RealTimeClock::setInstance(nullptr);
    Storage::setInstance(nullptr);
    KernelModules::setInstance(nullptr);
    DevicePower::setInstance(nullptr);
    DeviceCommands::setInstance(nullptr);
    SystemClock::setInstance(nullptr);
    StorageFormat::setInstance(nullptr);
    AudioSink::setInstance(nullptr);
}
