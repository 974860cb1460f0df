/*
 * Keeps a settable time without touching the host's clock: setLocalTime stores the distance
 * between the wanted and the host's time, and nowMsecsSinceEpoch adds it back, so the set time
 * keeps running.
 */
#include "SimulatedSystemClock.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "SimulatedBoard.h"

namespace {

int64_t simulatedSystemClockHostMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t simulatedSystemClockOffset() {
    std::ifstream in(SimulatedBoard::stateFile("clock_offset"));
    long long offset = 0;
    // A missing file or a text that is no number counts as no offset.
    if (!(in >> offset)) {
        return 0;
    }
    return offset;
}

} // namespace

int64_t SimulatedSystemClock::nowMsecsSinceEpoch() {
    return simulatedSystemClockHostMs() + simulatedSystemClockOffset() * 1000;
}

bool SimulatedSystemClock::setLocalTime(int year, int month, int day, int hour, int minute,
                                        int second) {
    int64_t target = 0;
    const bool valid = localToEpoch(year, month, day, hour, minute, second, target);
    char arguments[64];
    std::snprintf(arguments, sizeof arguments, "\"%04d-%02d-%02d %02d:%02d:%02d\"", year, month,
                  day, hour, minute, second);
    // An invalid time is logged with -1 and leaves the stored offset alone.
    if (!valid) {
        SimulatedBoard::log("clock", "set", arguments, -1);
        return false;
    }
    // The offset is in whole seconds: target 4600 with the host at 1000 stores 3600.
    const int64_t offset = target - simulatedSystemClockHostMs() / 1000;
    const bool written = SimulatedBoard::writeState("clock_offset", std::to_string(offset));
    changed();
    SimulatedBoard::log("clock", "set", arguments, written ? 0 : -1);
    return written;
}
