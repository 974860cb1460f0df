#include "SimulatedBattery.h"

#include "SimulatedBoard.h"

int SimulatedBattery::readVoltage(bool board2416) {
    const int voltage = SimulatedBoard::readState("battery", -1);
    SimulatedBoard::log("battery", "read", board2416 ? "true" : "false", voltage);
    return voltage;
}
