/*
 * Checks the simulated board that takes the place of the device's hardware: switches, battery,
 * clock, storage, power, sound and network scripts. Events arrive as text lines, either through
 * SimulatedBoard::apply() or the control FIFO, and change state that the services read. Calls are
 * recorded in a device log as JSON lines. State files, FIFOs and the log lie below the device
 * root, so a fresh root per test gives a fresh board.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AudioSink.h"
#include "Battery.h"
#include "DeviceControl.h"
#include "DevicePower.h"
#include "DeviceRoot.h"
#include "FileAudioSink.h"
#include "MountTable.h"
#include "NetworkPaths.h"
#include "RealDeviceCommands.h"
#include "ScratchFolder.h"
#include "SimulatedBoard.h"
#include "SimulatedDevicePower.h"
#include "SimulatedNetworkCommands.h"
#include "SimulatedRealTimeClock.h"
#include "SimulatedStorage.h"
#include <sys/stat.h>

namespace {

// A missing file reads as an empty string, so tests that care about the difference ask the file
// system as well.
std::string simulatedBoardTestRead(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own device root, removed afterwards.
class SimulatedBoardTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = DeviceRoot::root();
        folder_ =
            ScratchFolder::make(std::string("simulated-board-") +
                                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an interrupted run may have left; old state files would make the board
        // start with a card or a battery.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        DeviceRoot::setRoot(folder_);
    }
    void TearDown() override {
        // The root is put back first, so it does not name the folder removed next.
        DeviceRoot::setRoot(saved_);
        std::filesystem::remove_all(folder_);
    }
    std::string saved_;
    std::string folder_;
};

} // namespace

TEST_F(SimulatedBoardTest, EventsChangeWhatTheServicesReport) {
    // The fallback of 7 passed to state() below is no value a switch reports, so a request that
    // was not answered cannot pass for a real 0 or 1.
    DeviceControl &control = DeviceControl::instance();
    // A fresh board: empty slot, no cable, power key at rest, no battery.
    EXPECT_EQ(0, control.state(DeviceControl::SdDetect, 7));
    EXPECT_EQ(0, control.state(DeviceControl::UsbPower, 7));
    EXPECT_EQ(1, control.state(DeviceControl::PowerKey, 7));
    EXPECT_EQ(-1, Battery::instance().readVoltage(true));

    struct Case {
        const char *line;
        int request;
        int expected;
    };
    // The rows run in order on one board, and each builds on the state left by those before.
    // Blanks and a carriage return around an event are ignored, and the power key reads 0 while
    // pressed and 1 at rest.
    const Case cases[] = {
        {"sd in", DeviceControl::SdDetect, 1},   {"usb pc", DeviceControl::UsbPower, 1},
        {"usb out", DeviceControl::UsbPower, 0}, {"  usb charger \r", DeviceControl::UsbPower, 1},
        {"power", DeviceControl::PowerKey, 0},   {"sd out", DeviceControl::SdDetect, 0},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(SimulatedBoard::apply(c.line)) << c.line;
        EXPECT_EQ(c.expected, control.state(c.request, 7)) << c.line;
    }
    // A computer and a charger both read as 1 on the power switch; this file keeps which of them
    // it is.
    EXPECT_EQ("charger\n", simulatedBoardTestRead(SimulatedBoard::stateFile("usb_host")));
    // The last row took the card out, and its device node went with it; "sd in" brings the node
    // back.
    EXPECT_FALSE(std::filesystem::exists(DeviceRoot::map("/dev/mmcblk0p1")));
    EXPECT_TRUE(SimulatedBoard::apply("sd in"));
    EXPECT_TRUE(std::filesystem::exists(DeviceRoot::map("/dev/mmcblk0p1")));

    EXPECT_TRUE(SimulatedBoard::apply("battery 727"));
    EXPECT_EQ(727, Battery::instance().readVoltage(false));
    // Lines that are not events change nothing.
    for (const char *bad :
         {"battery", "battery -3", "battery 12x", "battery 99999999999", "sd", "reboot", ""}) {
        // The refused battery lines cover a missing number, a negative one, one with letters after
        // it and one too large for a 32-bit integer.
        EXPECT_FALSE(SimulatedBoard::apply(bad)) << bad;
    }
    EXPECT_EQ(727, Battery::instance().readVoltage(false));
    // Switch requests the node knows succeed; an unknown request fails, and
    // an unknown state request leaves the value alone.
    EXPECT_TRUE(control.send(DeviceControl::DriverMode, 0));
    EXPECT_FALSE(control.send(999, 1));
    // A recognisable value that the failed query must leave untouched.
    int value = 42;
    EXPECT_FALSE(control.query(DeviceControl::DriverMode, value));
    EXPECT_EQ(42, value);
}

TEST_F(SimulatedBoardTest, EveryCallIsOneJsonLineInTheDeviceLog) {
    // The log of a fresh root starts empty, so the whole file can be compared. The lines stand in
    // the order of the calls.
    SimulatedBoard::apply("battery 700");
    DeviceControl::instance().send(DeviceControl::DriverMode, 1);
    DeviceControl::instance().state(DeviceControl::SdDetect, 0);
    // The line break at the end is trimmed before logging, while quotes and the backslash are
    // escaped so that the record stays valid JSON on one line. A refused event is logged as well,
    // with result -1.
    SimulatedBoard::apply("say \"hi\"\\\n");
    EXPECT_EQ(
        "{\"service\":\"simctl\",\"call\":\"event\",\"args\":[\"battery 700\"],\"result\":0}\n"
        "{\"service\":\"control\",\"call\":\"send\",\"args\":[128,1],\"result\":0}\n"
        "{\"service\":\"control\",\"call\":\"query\",\"args\":[117],\"result\":0}\n"
        "{\"service\":\"simctl\",\"call\":\"event\",\"args\":[\"say "
        "\\\"hi\\\"\\\\\"],\"result\":-1}\n",
        simulatedBoardTestRead(SimulatedBoard::deviceLog()));
}

TEST_F(SimulatedBoardTest, ControlFifoDeliversWholeLinesAcrossWriters) {
    SimulatedBoard board;
    ASSERT_TRUE(board.openControl());
    // With no writer there is nothing to read, and the poll returns 0 instead of waiting.
    EXPECT_EQ(0, board.pollControl());
    const auto writeFifo = [](const std::string &text) {
        // Opening a FIFO for writing without blocking fails when nobody has it open for reading,
        // so a valid descriptor also shows that the board still holds its end.
        const int fd = ::open(SimulatedBoard::controlFifo().c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(fd, text.data(), text.size()));
        ::close(fd);
    };
    // A line split across two writers is applied once it is whole; a closed
    // writer does not end the FIFO for the next one.
    writeFifo("sd in\nbattery 7");
    // One whole line counts as one event. "battery 7" has no line end yet and must wait, or the
    // board would report a voltage of 7.
    EXPECT_EQ(1, board.pollControl());
    EXPECT_EQ(1, DeviceControl::instance().state(DeviceControl::SdDetect, 0));
    EXPECT_EQ(-1, Battery::instance().readVoltage(true));
    writeFifo("27\nnonsense\n\nusb pc\n");
    // "27" completes the waiting text to "battery 727". That and "usb pc" make two; the unknown
    // line and the empty one are not counted.
    EXPECT_EQ(2, board.pollControl());
    EXPECT_EQ(727, Battery::instance().readVoltage(true));
    EXPECT_EQ(1, DeviceControl::instance().state(DeviceControl::UsbPower, 0));

    // A plain file in the FIFO's place is not taken for it.
    SimulatedBoard other;
    // A regular file takes the FIFO's name. A second board must refuse it, or it would read the
    // file's contents as events.
    std::filesystem::remove(SimulatedBoard::controlFifo());
    std::ofstream(SimulatedBoard::controlFifo()) << "sd out\n";
    EXPECT_FALSE(other.openControl());
}

TEST_F(SimulatedBoardTest, ClockReadsItsStateFileAndKeepsTheAlarm) {
    SimulatedRealTimeClock clock;
    RtcTime now;
    ASSERT_TRUE(clock.readTime(now)); // the desktop's time
    // Years count from 1900 and months from 0, as in struct tm: 120 is 2020, and 2024-02 reads as
    // year 124, month 1.
    EXPECT_GE(now.year, 120);
    SimulatedBoard::writeState("rtc", "2024-02-28 23:45:17");
    ASSERT_TRUE(clock.readTime(now));
    EXPECT_EQ("2024-02-28 23:45:17", SimulatedRealTimeClock::format(now));
    EXPECT_EQ(1, now.month);
    EXPECT_EQ(124, now.year);
    for (const char *bad : {"2024-13-01 00:00:00", "2024-02-28 24:00:00", "2024-02-28", "yesterday",
                            "2024-02-28 23:45:17x"}) {
        // The bad values cover a month and an hour out of range, a missing time, plain words and
        // text after a complete time.
        SimulatedBoard::writeState("rtc", bad);
        EXPECT_FALSE(clock.readTime(now)) << bad;
    }
    // The failed reads above left the last good time in this variable, which is why the alarm file
    // shows 23:45:17.
    ASSERT_TRUE(clock.setAlarm(now));
    EXPECT_EQ("2024-02-28 23:45:17\n",
              simulatedBoardTestRead(SimulatedBoard::stateFile("rtc_alarm")));
    ASSERT_TRUE(clock.disableAlarm());
    // Switching the alarm off keeps the file and leaves an empty line in it.
    EXPECT_EQ("\n", simulatedBoardTestRead(SimulatedBoard::stateFile("rtc_alarm")));
}

TEST_F(SimulatedBoardTest, StorageMountsByLinkingTheMediumFolder) {
    namespace fs = std::filesystem;
    SimulatedStorage storage;
    // This folder plays the part of the card's contents; mounting makes it appear at the mount
    // point.
    fs::create_directories(folder_ + "/sim/card");
    fs::create_directories(folder_ + "/mnt/mmc");
    std::ofstream(folder_ + "/sim/card/book.txt") << "text";
    // No card device yet: nothing mounts.
    EXPECT_TRUE(storage.sdDevices().empty());
    // A mount reports 0 for success and another value for failure, the other way round from
    // unmount(), which returns true for success.
    EXPECT_NE(0, storage.mountVfat("/dev/mmcblk0p1", "/mnt/mmc"));
    SimulatedBoard::apply("sd in");
    EXPECT_EQ(std::vector<std::string>{"/dev/mmcblk0p1"}, storage.sdDevices());
    // Naming a device in this state makes its mount fail even though the card is in.
    SimulatedBoard::writeState("mount_fail", "/dev/mmcblk0p1");
    EXPECT_NE(0, storage.mountVfat("/dev/mmcblk0p1", "/mnt/mmc/"));
    SimulatedBoard::writeState("mount_fail", "");
    ASSERT_EQ(0, storage.mountVfat("/dev/mmcblk0p1", "/mnt/mmc/"));
    EXPECT_EQ("text", simulatedBoardTestRead(folder_ + "/mnt/mmc/book.txt"));
    // The mount was asked for with a slash at the end and is found in the mount table without it.
    EXPECT_EQ("/dev/mmcblk0p1", MountTable::deviceMountedOn("/mnt/mmc"));
    EXPECT_NE(0, storage.mountVfat("/dev/mmcblk0p1", "/mnt/mmc")); // busy
    EXPECT_GT(storage.freeBytes("/mnt/mmc"), 0);

    EXPECT_TRUE(storage.unmount("/mnt/mmc"));
    // Unmounting turns the mount point back into a plain folder. The card's file is gone from
    // there but still lies in the medium folder.
    EXPECT_TRUE(fs::is_directory(folder_ + "/mnt/mmc"));
    EXPECT_FALSE(fs::exists(folder_ + "/mnt/mmc/book.txt"));
    EXPECT_TRUE(fs::exists(folder_ + "/sim/card/book.txt"));
    EXPECT_EQ("", MountTable::deviceMountedOn("/mnt/mmc"));
    // A second unmount has nothing to release and reports that.
    EXPECT_FALSE(storage.unmount("/mnt/mmc"));
    // Files left on the bare mount point are never hidden by a mount.
    std::ofstream(folder_ + "/mnt/mmc/stray") << "x";
    EXPECT_NE(0, storage.mountVfat("/dev/mmcblk0p1", "/mnt/mmc"));
}

TEST_F(SimulatedBoardTest, FreeSpaceFollowsItsStateForTheCardAndTheFlashApart) {
    namespace fs = std::filesystem;
    SimulatedStorage storage;
    fs::create_directories(folder_ + "/mnt/mmc/QuilloDownload");
    fs::create_directories(folder_ + "/mnt/flash");
    // Its name begins like the card's mount point without lying below it, so it must not take the
    // card's stated free space.
    fs::create_directories(folder_ + "/mnt/mmcx");
    fs::create_directories(folder_ + "/data");
    // Without a state both are the host's (more than a few bytes free).
    const int64_t host = storage.freeBytes("/mnt/mmc");
    // The host needs more than 4096 bytes free here, so that its answers below can be told from
    // the stated 4096 and 0.
    EXPECT_GT(host, 4096);
    EXPECT_GT(storage.freeBytes("/mnt/flash"), 4096);

    SimulatedBoard board;
    ASSERT_TRUE(board.openControl());
    // Both events go through the FIFO in one write, and one poll must apply them both.
    const std::string lines = "free sd 4096\nfree flash 0\n";
    const int fd = ::open(SimulatedBoard::controlFifo().c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(static_cast<ssize_t>(lines.size()), ::write(fd, lines.data(), lines.size()));
    ::close(fd);
    EXPECT_EQ(2, board.pollControl());
    const struct {
        const char *path;
        int64_t free; // -2: the host's
    } stated[] = {
        {"/mnt/mmc", 4096}, {"/mnt/mmc/", 4096}, {"/mnt/mmc/QuilloDownload", 4096},
        {"/mnt/flash", 0},  {"/mnt/mmcx", -2},   {"/data", -2},
    };
    // A stated size holds for the mount point, with or without a slash at the end, and for folders
    // below it. Other paths such as "/data" keep the host's value.
    for (const auto &c : stated) {
        SCOPED_TRACE(c.path);
        if (c.free == -2) {
            EXPECT_GT(storage.freeBytes(c.path), 4096);
        } else {
            EXPECT_EQ(c.free, storage.freeBytes(c.path));
        }
    }

    // Lines that are no free-space event change nothing.
    for (const char *line : {"free sd", "free sd -1", "free sd 12x", "free card 5", "free sd 1.5",
                             "free sd 99999999999999999999999", "free  host"}) {
        // Among the refused lines are one without a size, one with a fraction, one too large for
        // 64 bits, an unknown medium and one with two blanks where the medium's name belongs.
        SCOPED_TRACE(line);
        EXPECT_FALSE(SimulatedBoard::apply(line));
    }
    EXPECT_EQ(4096, storage.freeBytes("/mnt/mmc"));
    EXPECT_EQ(0, storage.freeBytes("/mnt/flash"));

    // "host" gives the card the host's free space again; the flash keeps its.
    EXPECT_TRUE(SimulatedBoard::apply("free sd host"));
    // The host's value is expressed by the absence of the state file, so going back to it removes
    // the file.
    EXPECT_FALSE(fs::exists(SimulatedBoard::stateFile("free_sd")));
    EXPECT_GT(storage.freeBytes("/mnt/mmc"), 4096);
    EXPECT_EQ(0, storage.freeBytes("/mnt/flash"));
    // Asking again succeeds even though there is no file left to remove.
    EXPECT_TRUE(SimulatedBoard::apply("free sd host")); // already the host's
    const std::string log = simulatedBoardTestRead(SimulatedBoard::deviceLog());
    EXPECT_NE(std::string::npos, log.find("{\"service\":\"simctl\",\"call\":\"event\",\"args\":"
                                          "[\"free sd 4096\"],\"result\":0}\n"));
    EXPECT_NE(std::string::npos, log.find("{\"service\":\"storage\",\"call\":\"free\",\"args\":"
                                          "[\"/mnt/flash\"],\"result\":0}\n"));
    // The refused event is in the log too, told from the accepted ones by its result of -1.
    EXPECT_NE(std::string::npos, log.find("{\"service\":\"simctl\",\"call\":\"event\",\"args\":"
                                          "[\"free card 5\"],\"result\":-1}\n"));
}

TEST_F(SimulatedBoardTest, StorageCheckFollowsItsScriptOrTheImage) {
    SimulatedStorage storage;
    EXPECT_EQ(0, storage.checkVfat("/dev/mtdblock7"));
    // The script is a list of results handed out one per check, and the last one repeats: 256,
    // then 1280, then 1280 again.
    SimulatedBoard::writeState("check_status", "256 1280");
    SimulatedStorage scripted;
    EXPECT_EQ(256, scripted.checkVfat("/dev/mtdblock7"));
    EXPECT_EQ(1280, scripted.checkVfat("/dev/mtdblock7"));
    EXPECT_EQ(1280, scripted.checkVfat("/dev/mtdblock7"));
    // A real FAT image is checked by fsck.fat: clean, then a damaged one.
    const std::string image = folder_ + "/sim/flash.img";
    std::filesystem::create_directories(folder_ + "/sim");
    RealDeviceCommands commands;
    // With -C the tool creates the image file itself; 1024 blocks of 1 KiB make an image of 1 MiB.
    ASSERT_EQ(0, commands.run("/sbin/mkfs.fat", {"-C", image, "1024"}));
    // An image takes precedence over the script, which would have given 1280 again.
    EXPECT_EQ(0, scripted.checkVfat("/dev/mtdblock7"));
    {
        // Opened for reading and writing, the image keeps its length and only the bytes written
        // change. Bytes 510 and 511 end the boot sector, and 11 and 12 hold the sector size. The
        // block closes the stream, so the damage is on file before the check reads it.
        std::fstream damage(image, std::ios::in | std::ios::out | std::ios::binary);
        damage.seekp(510);
        damage.write("\0\0", 2); // no boot signature
        damage.seekp(11);
        damage.write("\0\0", 2); // no sector size
    }
    EXPECT_NE(0, scripted.checkVfat("/dev/mtdblock7"));
}

TEST_F(SimulatedBoardTest, SuspendWakesByKeyOrAlarmAndPowerEndsTheProgram) {
    SimulatedDevicePower power;
    power.setKeyWait(0);
    std::vector<int> ended;
    // Takes the place of ending the process, so that the test survives powerOff() and reboot() and
    // can compare the codes they would have ended with.
    power.setTerminator([&ended](int code) { ended.push_back(code); });
    SimulatedRealTimeClock clock;
    // Nothing to wake for.
    EXPECT_EQ(DevicePower::WokeOther, power.suspend());
    // A scripted clock jumps to its alarm.
    SimulatedBoard::writeState("rtc", "2024-02-28 23:45:00");
    RtcTime alarm;
    // The alarm lies 30 minutes ahead, across midnight into the leap day of 2024.
    ASSERT_TRUE(SimulatedRealTimeClock::parse("2024-02-29 00:15:00", alarm));
    clock.setAlarm(alarm);
    EXPECT_EQ(DevicePower::WokeByAlarm, power.suspend());
    RtcTime now;
    ASSERT_TRUE(clock.readTime(now));
    // No half hour passes: with a scripted time, suspend() sets the clock to the alarm.
    EXPECT_EQ(alarm, now);
    // A key byte waiting on the button FIFO comes first and stays there.
    const std::string buttons = DeviceRoot::deviceNode("buttons");
    ASSERT_EQ(0, ::mkfifo(buttons.c_str(), 0600));
    // On Linux a FIFO opened for reading and writing needs no partner, and the one descriptor
    // keeps the byte waiting in it.
    const int reader = ::open(buttons.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(1, ::write(reader, "\016", 1));
    EXPECT_EQ(DevicePower::WokeByKey, power.suspend());
    char byte = 0;
    // The byte can still be read after the wake-up, so suspend() noticed it without consuming it
    // and the key reaches whoever reads the buttons.
    EXPECT_EQ(1, ::read(reader, &byte, 1));
    EXPECT_EQ('\016', byte);
    ::close(reader);

    power.powerOff(1234);
    power.reboot();
    // Both calls return here because the terminator returns, and the codes tell switching off from
    // restarting.
    EXPECT_EQ((std::vector<int>{DevicePower::PowerOffExitCode, DevicePower::RebootExitCode}),
              ended);
    const std::string log = simulatedBoardTestRead(SimulatedBoard::deviceLog());
    EXPECT_NE(std::string::npos, log.find("\"call\":\"poweroff\",\"args\":[1234],\"result\":90"));
}

// On the desktop's clock the board sleeps until its alarm, as the real one
// does: at a time scale the wait is shortened, and the clock then reads the
// alarm's time, so that idle minutes run out and the device switches off.
TEST_F(SimulatedBoardTest, SuspendOnTheDesktopClockLastsUntilTheAlarm) {
    SimulatedDevicePower power;
    // At this scale a second of sleep lasts a millisecond, so 600 s take about 600 ms. That is why
    // the milliseconds waited are compared directly with the seconds ahead.
    power.setTimeScale(1000.0);
    SimulatedRealTimeClock clock;
    // The button FIFO, empty: no key comes to end a sleep early.
    const std::string buttons = DeviceRoot::deviceNode("buttons");
    std::filesystem::create_directories(std::filesystem::path(buttons).parent_path());
    // mkfifo() fails on a name that already exists.
    std::filesystem::remove(buttons);
    ASSERT_EQ(0, ::mkfifo(buttons.c_str(), 0600));
    RtcTime now;
    ASSERT_TRUE(clock.readTime(now));
    const long long start = SimulatedRealTimeClock::secondsOf(now);
    struct Case {
        const char *label;
        long long ahead; // seconds from now to the alarm
    };
    const Case cases[] = {{"ten idle minutes", 600}, {"a minute", 60}, {"an alarm past", -5}};
    // Follows the simulated clock, which keeps its jumps: after the first case it stands 600 s
    // past the start, and the second alarm lies at start + 660.
    long long expected = start;
    for (const Case &c : cases) {
        const std::time_t when = static_cast<std::time_t>(expected + c.ahead);
        std::tm parts{};
        // The seconds are split up without a time zone, so the alarm lies c.ahead seconds from the
        // clock's own reading whatever zone the host is set to.
        ASSERT_NE(nullptr, ::gmtime_r(&when, &parts));
        const RtcTime alarm = rtcTimeFromRecord(parts);
        ASSERT_TRUE(clock.setAlarm(alarm));
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(DevicePower::WokeByAlarm, power.suspend()) << c.label;
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - before)
                                .count();
        RtcTime woke;
        ASSERT_TRUE(clock.readTime(woke));
        const long long after = SimulatedRealTimeClock::secondsOf(woke);
        if (c.ahead > 0) {
            // The sleep took its scaled share of the time, and the clock came
            // to the alarm (a second more at most, the desktop's own tick).
            EXPECT_GE(waited, c.ahead - 1) << c.label;
            EXPECT_GE(after, expected + c.ahead) << c.label;
            EXPECT_LE(after, expected + c.ahead + 2) << c.label;
            expected += c.ahead;
        } else {
            // An alarm already past wakes the board but must not turn the clock back to it.
            EXPECT_GE(after, expected) << c.label;
            EXPECT_LE(after, expected + 2) << c.label;
        }
        // Leaves no alarm behind for the next case or the event test below.
        clock.disableAlarm();
    }
    // A board event (here the card leaving) ends the sleep at once, as the
    // board's interrupts do, and the clock stays where it is.
    const std::string control = SimulatedBoard::controlFifo();
    std::filesystem::remove(control);
    ASSERT_EQ(0, ::mkfifo(control.c_str(), 0600));
    const int writer = ::open(control.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // The event waits in the FIFO before the sleep begins, and the descriptor stays open so that
    // it is not lost.
    ASSERT_EQ(7, ::write(writer, "sd out\n", 7));
    // At full scale the alarm is ten real minutes away, so returning within 5 s can only come from
    // the event.
    power.setTimeScale(1.0);
    ASSERT_TRUE(clock.readTime(now));
    const std::time_t later =
        static_cast<std::time_t>(SimulatedRealTimeClock::secondsOf(now) + 600);
    std::tm parts{};
    ASSERT_NE(nullptr, ::gmtime_r(&later, &parts));
    ASSERT_TRUE(clock.setAlarm(rtcTimeFromRecord(parts)));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(DevicePower::WokeOther, power.suspend());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    RtcTime woke;
    ASSERT_TRUE(clock.readTime(woke));
    // The clock has not jumped to the alarm 600 s ahead; the 5 s allow for the time the test
    // itself took.
    EXPECT_LE(SimulatedRealTimeClock::secondsOf(woke), SimulatedRealTimeClock::secondsOf(now) + 5);
    ::close(writer);
    clock.disableAlarm();
}

// Openings append their PCM and keep the last rate; the control FIFO's
// "audio fail" refuses writes until "audio ok"; the format must be 16-bit.
TEST_F(SimulatedBoardTest, AppendsPcmAndFailsOnRequest) {
    FileAudioSink sink(FileAudioSink::Unpaced);
    struct Step {
        const char *event; // applied before the opening, or null
        int rate;
        const char *bytes;
        std::size_t written;
        const char *pcmAfter;
    };
    // The steps share one PCM file, so the expected contents grow from row to row, and the refused
    // "efgh" is missing from the last.
    const Step steps[] = {
        {nullptr, 44100, "abcd", 4, "abcd"},
        {"audio fail", 22050, "efgh", 0, "abcd"},
        {"audio ok", 8000, "ijkl", 4, "abcdijkl"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.rate);
        if (s.event) {
            EXPECT_TRUE(SimulatedBoard::apply(s.event));
        }
        std::unique_ptr<AudioOutput> out = sink.open();
        ASSERT_NE(nullptr, out);
        int value = s.rate;
        EXPECT_EQ(0, out->control(AudioOutput::Speed, value));
        value = AudioOutput::FormatS16LE;
        EXPECT_EQ(0, out->control(AudioOutput::SetFormat, value));
        EXPECT_EQ(s.written, out->write(s.bytes, 4));
        // The output is closed before its files are compared, so each step stands for one complete
        // opening.
        out.reset();
        EXPECT_EQ(s.pcmAfter, simulatedBoardTestRead(FileAudioSink::pcmFile()));
        // Even the opening whose write was refused leaves its rate behind, since the rate is set
        // before the write.
        EXPECT_EQ(std::to_string(s.rate) + "\n", simulatedBoardTestRead(FileAudioSink::rateFile()));
    }
    std::unique_ptr<AudioOutput> out = sink.open();
    int format = 8;
    EXPECT_EQ(-1, out->control(AudioOutput::SetFormat, format));
    int rate = 0;
    EXPECT_EQ(-1, out->control(AudioOutput::Speed, rate));
    // An unknown word after "audio" is refused rather than taken for "ok" or "fail".
    EXPECT_FALSE(SimulatedBoard::apply("audio loud"));
}

// A paced sink takes the driver's buffer at once and then no faster than
// the PCM plays.
TEST_F(SimulatedBoardTest, PacedWritesTakeTheirPlayingTime) {
    FileAudioSink sink(FileAudioSink::Paced);
    // Both bounds are measured from before the opening: the first write must be over within 100
    // ms, and the second must not end before then.
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<AudioOutput> out = sink.open();
    int rate = 8000; // 32000 bytes a second
    out->control(AudioOutput::Speed, rate);
    const std::string buffer(FileAudioSink::DriverBufferBytes, '\0');
    out->write(buffer.data(), buffer.size());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    const std::string more(3200, '\0'); // 0.1 s
    // The buffer is full by now, so this write has to last as long as its 3200 bytes play at 32000
    // bytes a second.
    out->write(more.data(), more.size());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// The codec's state file follows the switch on both boards.
TEST_F(SimulatedBoardTest, CodecPower) {
    FileAudioSink sink(FileAudioSink::Unpaced);
    for (const bool board2416 : {true, false}) {
        EXPECT_TRUE(sink.setCodecPower(true, board2416));
        // A missing state file would read as -1 and match neither position of the switch.
        EXPECT_EQ(1, SimulatedBoard::readState("codec", -1));
        EXPECT_TRUE(sink.setCodecPower(false, board2416));
        EXPECT_EQ(0, SimulatedBoard::readState("codec", -1));
    }
    AudioSink::setInstance(&sink);
    EXPECT_EQ(&sink, &AudioSink::instance());
    // The sink is a local variable, so it has to leave the shared place before the test returns.
    AudioSink::setInstance(nullptr);
    EXPECT_NE(&sink, &AudioSink::instance());
}

TEST_F(SimulatedBoardTest, NetworkStandInsExitAsTheControlFifoSaid) {
    std::filesystem::create_directories(NetworkPaths::vendorFolder());
    SimulatedNetworkCommands commands;
    // With no event sent yet, the address script succeeds and writes a default address.
    EXPECT_EQ(commands.run(NetworkPaths::addressScript(), {}), 0);
    EXPECT_EQ(simulatedBoardTestRead(NetworkPaths::wifiAddressFile()), "192.168.1.100\n");
    const struct {
        const char *line;
        bool known;
    } lines[] = {
        {"script auto3.sh 1", true},     {"script wpa.sh -1", true},
        {"wifi address 10.0.0.7", true}, {"script auto3.sh", false},
        {"script wep.sh 1", false},      {"script tg.sh 256", false},
        {"script tg.sh x", false},       {"wifi address 1.2.3.4;x", false},
        {"wifi address ", false},
    };
    // Refused are a missing status, an unknown script, a status of 256 (exit codes end at 255),
    // one that is no number, and addresses that are empty or hold other characters. The accepted
    // lines stay in force for the runs below.
    for (const auto &l : lines)
        EXPECT_EQ(SimulatedBoard::apply(l.line), l.known) << l.line;
    // Removes the address from the first run, so that the check below shows that a failing script
    // writes none.
    std::remove(NetworkPaths::wifiAddressFile().c_str());
    EXPECT_EQ(commands.run(NetworkPaths::addressScript(), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(NetworkPaths::wifiAddressFile()));
    EXPECT_EQ(commands.run(NetworkPaths::wpaScript(), {}), -1);
    // No status was set for this script, so it succeeds. Its argument appears in the log after the
    // script's file name, which is logged without its folder.
    EXPECT_EQ(commands.run(NetworkPaths::modemPower(), {"1"}), 0);
    SimulatedBoard::apply("script auto3.sh 0");
    EXPECT_EQ(commands.run(NetworkPaths::addressScript(), {}), 0);
    // The address set while the script was made to fail was kept and is written by the first run
    // that succeeds.
    EXPECT_EQ(simulatedBoardTestRead(NetworkPaths::wifiAddressFile()), "10.0.0.7\n");
    const std::string log = simulatedBoardTestRead(SimulatedBoard::deviceLog());
    EXPECT_NE(log.find("{\"service\":\"network\",\"call\":\"run\",\"args\":[\"3G_power_on_off\","
                       "\"1\"],\"result\":0}"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\"args\":[\"wpa.sh\"],\"result\":-1"), std::string::npos);
}

TEST_F(SimulatedBoardTest, NetworkGeneratedScriptsRunForReal) {
    std::filesystem::create_directories(NetworkPaths::vendorFolder());
    // The script leaves a file beside itself and exits with 3, two effects that a scripted answer
    // would not produce.
    std::ofstream(NetworkPaths::essidScript())
        << "#!/bin/sh\necho ran > \"$(dirname \"$0\")/ran\"\nexit 3\n";
    SimulatedNetworkCommands commands;
    EXPECT_EQ(commands.run(NetworkPaths::essidScript(), {}), 3);
    // Found in the data folder because the script was started by a path from which it could work
    // out its own folder.
    EXPECT_EQ(simulatedBoardTestRead(DeviceRoot::dataRoot() + "ran"), "ran\n");
    // A generated script that does not exist gives a positive status, unlike the -1 that an event
    // can set.
    EXPECT_GT(commands.run(NetworkPaths::wepScript(), {}), 0); // none written yet
}
