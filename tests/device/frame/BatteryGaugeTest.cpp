/*
 * Checks the gauge in two steps: first the pure functions that turn a voltage into a level and a
 * power-off verdict for two kinds of board, then update(), which reads the simulated board and
 * keeps its result in static state. That state carries over from call to call, so the order of the
 * steps in the second test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BatteryGauge.h"
#include "DeviceControl.h"
#include "DeviceRoot.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"

TEST(BatteryGauge, LevelTablesAndPowerOffLimits) {
    struct Case {
        bool board2416;
        int voltage;
        int level; // -1: left as it was
        bool low;
    };
    // Neighbouring voltages pin each limit from both sides: on the 2416 board 791 gives level 5
    // and 790 gives 4, while 728 is still enough and 727 is low. A reading of -1 counts as low on
    // both boards.
    const Case cases[] = {
        {true, 791, 5, false},  {true, 790, 4, false},  {true, 779, 4, false},
        {true, 778, 3, false},  {true, 767, 3, false},  {true, 766, 2, false},
        {true, 756, 2, false},  {true, 755, 1, false},  {true, 746, 1, false},
        {true, 745, 0, false},  {true, 740, 0, false},  {true, 728, 0, false},
        {true, 727, 0, true},   {true, -1, 0, true},    {false, 615, 5, false},
        {false, 614, 4, false}, {false, 603, 4, false}, {false, 602, 3, false},
        {false, 591, 3, false}, {false, 590, 2, false}, {false, 578, 2, false},
        {false, 577, 1, false}, {false, 565, 1, false}, {false, 564, 0, false},
        {false, 551, 0, false}, {false, 550, -1, true}, {false, -1, -1, true},
    };
    for (const Case &c : cases) {
        const int level =
            c.board2416 ? BatteryGauge::level2416(c.voltage) : BatteryGauge::levelOther(c.voltage);
        EXPECT_EQ(c.level, level) << c.board2416 << " " << c.voltage;
        EXPECT_EQ(c.low, BatteryGauge::belowPowerOff(c.board2416, c.voltage))
            << c.board2416 << " " << c.voltage;
    }
}

TEST(BatteryGauge, UpdatesThroughTheSimulatedBoard) {
    const std::string saved = DeviceRoot::root();
    const std::string folder = ScratchFolder::make("battery-gauge-root");
    // Leftovers of an earlier run that broke off must not leak into this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    DeviceRoot::setRoot(folder);
    BatteryGauge::reset();

    SimulatedBoard::apply("battery 770");
    EXPECT_TRUE(BatteryGauge::update(true));
    // 770 lies between 767 and 778, the band of level 3.
    EXPECT_EQ(3, BatteryGauge::level());
    EXPECT_FALSE(BatteryGauge::update(true)); // unchanged
    // On USB power the battery is not read at all.
    SimulatedBoard::apply("usb charger");
    SimulatedBoard::apply("battery 800");
    EXPECT_FALSE(BatteryGauge::update(true));
    EXPECT_EQ(3, BatteryGauge::level());
    // 800 would have given level 5; the old voltage shows that no reading took place.
    EXPECT_EQ(770, BatteryGauge::lastVoltage());
    SimulatedBoard::apply("usb out");
    // The other board at its limit: flag set, level kept, no change reported.
    SimulatedBoard::apply("battery 550");
    // 550 maps to -1 on this board, so the level stays at 3.
    EXPECT_FALSE(BatteryGauge::update(false));
    EXPECT_EQ(3, BatteryGauge::level());
    EXPECT_TRUE(BatteryGauge::lowPower());
    // Once set the flag stays set.
    SimulatedBoard::apply("battery 800");
    EXPECT_TRUE(BatteryGauge::update(true));
    EXPECT_EQ(5, BatteryGauge::level());
    EXPECT_TRUE(BatteryGauge::lowPower());

    // The low-power flag outlasts good readings, so only a reset keeps it from later tests.
    BatteryGauge::reset();
    DeviceRoot::setRoot(saved);
    std::filesystem::remove_all(folder);
}
