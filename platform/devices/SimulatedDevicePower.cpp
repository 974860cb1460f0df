#include "SimulatedDevicePower.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BackgroundThreads.h"
#include "DeviceRoot.h"
#include "RealTimeClock.h"
#include "SimulatedBoard.h"
#include "SimulatedRealTimeClock.h"

SimulatedDevicePower::SimulatedDevicePower() : terminator_([](int code) { std::exit(code); }) {
    const char *scale = std::getenv("QUILLO_TIME_SCALE");
    setTimeScale(scale != nullptr ? std::atof(scale) : 1.0);
}

void SimulatedDevicePower::setTimeScale(double scale) {
    timeScale_ = scale > 0.0 ? scale : 1.0;
}

void SimulatedDevicePower::setTerminator(std::function<void(int)> terminator) {
    terminator_ = std::move(terminator);
}

void SimulatedDevicePower::setKeyWait(int milliseconds) {
    keyWait_ = milliseconds;
    keyWaitBounds_ = true;
}

DevicePower::WakeReason SimulatedDevicePower::suspend() {
    std::ifstream alarmFile(SimulatedBoard::stateFile("rtc_alarm"));
    std::string alarmText;
    std::getline(alarmFile, alarmText);
    RtcTime alarm;
    const bool alarmSet = SimulatedRealTimeClock::parse(alarmText, alarm);
    const bool scriptedClock = std::filesystem::exists(SimulatedBoard::stateFile("rtc"));

    // The board sleeps until its alarm: on the desktop's clock that is the
    // time left to the alarm, in wall-clock time at the run's scale. A sleep
    // that returned at once left the clock where it was, so the idle
    // minutes never ran out and the device never switched itself off.
    // The state file sleep_nap (milliseconds) bounds a sleep to a nap that
    // leaves the clock alone: scripted runs scale the device's timers but
    // not its work (indexing a card, drawing the panel), which would
    // otherwise wait behind a sleep the scaled timers began too soon.
    long long wait = keyWait_;
    bool napped = false;
    if (alarmSet && scriptedClock) {
        wait = 0;
    } else if (alarmSet) {
        const long long left =
            SimulatedRealTimeClock::secondsOf(alarm) - SimulatedRealTimeClock::desktopNow();
        wait = left > 0 ? static_cast<long long>(double(left) * 1000.0 / timeScale_) : 0;
        const long long nap =
            keyWaitBounds_ ? keyWait_ : SimulatedBoard::readState("sleep_nap", -1);
        if (nap >= 0 && wait > nap) {
            wait = nap;
            napped = true;
        }
    }
    // A key already waiting, or one within the wait, wakes the board, and so
    // does a board event (a card, a cable, the power key: the board's own
    // interrupts) once the wait is long. Poll only: the bytes stay for the
    // button driver and the board's control reader.
    bool key = false;
    bool event = false;
    const int fd =
        ::open(DeviceRoot::deviceNode("buttons").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        int control = -1;
        struct stat info {};
        if (alarmSet && !napped && wait > 0 &&
            ::stat(SimulatedBoard::controlFifo().c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
            control =
                ::open(SimulatedBoard::controlFifo().c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        }
        pollfd watch[2] = {{fd, POLLIN, 0}, {control, POLLIN, 0}};
        const int longest = wait > 0x7fffffffLL ? 0x7fffffff : static_cast<int>(wait);
        if (::poll(watch, control >= 0 ? 2 : 1, longest) > 0) {
            key = (watch[0].revents & POLLIN) != 0;
            event = control >= 0 && (watch[1].revents & POLLIN) != 0;
        }
        if (control >= 0) {
            ::close(control);
        }
        ::close(fd);
    }
    WakeReason reason = WokeOther;
    if (key) {
        reason = WokeByKey;
    } else if (event) {
        reason = WokeOther;
    } else if (alarmSet) {
        if (scriptedClock) {
            SimulatedBoard::writeState("rtc", SimulatedRealTimeClock::format(alarm));
        } else if (!napped) {
            // Whatever of the sleep the scale left out, the clock skips.
            const long long skipped =
                SimulatedRealTimeClock::secondsOf(alarm) - SimulatedRealTimeClock::desktopNow();
            if (skipped > 0) {
                SimulatedBoard::writeState(
                    "rtc_offset",
                    std::to_string(SimulatedBoard::readState("rtc_offset", 0) + skipped));
            }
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
    // The board's power goes: what the program's threads were handed must
    // be on the storage first.
    BackgroundThreads::finishAll();
    SimulatedBoard::log("power", "poweroff", std::to_string(processId), PowerOffExitCode);
    terminator_(PowerOffExitCode);
}

void SimulatedDevicePower::reboot() {
    BackgroundThreads::finishAll();
    SimulatedBoard::log("power", "reboot", "", RebootExitCode);
    terminator_(RebootExitCode);
}
