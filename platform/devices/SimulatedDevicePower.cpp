#include "SimulatedDevicePower.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DeviceRoot.h"
#include "RealTimeClock.h"
#include "SimulatedBoard.h"
#include "SimulatedRealTimeClock.h"

SimulatedDevicePower::SimulatedDevicePower() : terminator_([](int code) { std::exit(code); }) {}

void SimulatedDevicePower::setTerminator(std::function<void(int)> terminator) {
    terminator_ = std::move(terminator);
}

void SimulatedDevicePower::setKeyWait(int milliseconds) {
    keyWait_ = milliseconds;
}

DevicePower::WakeReason SimulatedDevicePower::suspend() {
    std::ifstream alarmFile(SimulatedBoard::stateFile("rtc_alarm"));
    std::string alarmText;
    std::getline(alarmFile, alarmText);
    RtcTime alarm;
    const bool alarmSet = SimulatedRealTimeClock::parse(alarmText, alarm);
    const bool scriptedClock = std::filesystem::exists(SimulatedBoard::stateFile("rtc"));

    // A key already waiting, or one within the wait, wakes the board. Poll
    // only: the byte stays for the button driver.
    bool key = false;
    const int fd =
        ::open(DeviceRoot::deviceNode("buttons").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        pollfd watch{fd, POLLIN, 0};
        key = ::poll(&watch, 1, scriptedClock && alarmSet ? 0 : keyWait_) > 0 &&
              (watch.revents & POLLIN);
        ::close(fd);
    }
    WakeReason reason = WokeOther;
    if (key) {
        reason = WokeByKey;
    } else if (alarmSet) {
        if (scriptedClock) {
            SimulatedBoard::writeState("rtc", SimulatedRealTimeClock::format(alarm));
        }
        reason = WokeByAlarm;
    }
    SimulatedBoard::log("power", "suspend", "", reason);
    return reason;
}

void SimulatedDevicePower::runPowerOffPrograms() {
    SimulatedBoard::log("power", "poweroff-programs",
                        "\"/data/poweroff1\",\"/data/poweroff2\",\"/data/poweroff2\"", 0);
}

void SimulatedDevicePower::powerOff(int processId) {
    SimulatedBoard::log("power", "poweroff", std::to_string(processId), PowerOffExitCode);
    terminator_(PowerOffExitCode);
}

void SimulatedDevicePower::reboot() {
    SimulatedBoard::log("power", "reboot", "", RebootExitCode);
    terminator_(RebootExitCode);
}
