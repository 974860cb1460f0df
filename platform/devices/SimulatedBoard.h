#ifndef SIMULATEDBOARD_H
#define SIMULATEDBOARD_H

#include <string>

// The simulated board's state, kept in files below the device root so that
// a script, a second program or a person can see and change it:
//   /dev/pvi_io/sd_detect   "1" while a card is in the slot
//   /dev/pvi_io/usb_power   "1" while a USB cable supplies power
//   /dev/pvi_io/usb_host    "pc" or "charger" while a cable is in
//   /dev/pvi_io/power_key   "0" once the power key asks for power-off
//   /dev/pvi_io/battery     the battery node's raw reading
//   /dev/pvi_io/codec       "1" while the audio codec is powered
//   /dev/pvi_io/audio       "1" audio writes fail, "2" they wait, else work
//   /dev/mmcblk0p1          present while a card is in the slot
//   /dev/pvi_io/script_<name>  the exit status of a network stand-in
//   /dev/pvi_io/wifi_address   the address the DHCP stand-in obtains
//   /dev/pvi_io/free_sd, free_flash  the free bytes the storage reports
//                              for the card's or the flash's mount point
//                              (the host's statvfs while absent)
//   /dev/pvi_io/flush_ms    how long a file-system flush takes, in
//                           milliseconds (a storage beside a busy writer)
// Events arrive as lines on the FIFO /dev/simctl ("sd in", "sd out",
// "usb pc", "usb charger", "usb out", "battery 727", "power", "audio fail",
// "audio stall", "audio ok", "script auto3.sh 1" (-1: the stand-in cannot
// start), "wifi address 10.0.0.7", "free sd 4096", "free flash host",
// "flush 3000").
// Every call of a simulated service is one JSON line in the device log.
class SimulatedBoard {
public:
    SimulatedBoard() = default;
    ~SimulatedBoard();
    SimulatedBoard(const SimulatedBoard &) = delete;
    SimulatedBoard &operator=(const SimulatedBoard &) = delete;

    // Host paths of the state files and the control FIFO.
    static std::string stateFile(const std::string &name); // /dev/pvi_io/<name>
    static std::string controlFifo();                      // /dev/simctl
    static std::string deviceLog();                        // /var/log/quillo-device.log

    // Reads a state file as an integer; the fallback when it is missing or
    // holds no number.
    static int readState(const std::string &name, int fallback);
    // The longest flush the board is told to take (flush_ms): a minute.
    static constexpr int MaxFlushMs = 60000;
    static bool writeState(const std::string &name, const std::string &value);

    // Applies one control line; false (and nothing changed) when the line is
    // not one of the board's events.
    static bool apply(const std::string &line);

    // Appends {"service":..,"call":..,"args":[..],"result":..} to the device
    // log; texts are escaped as JSON strings.
    static void log(const std::string &service, const std::string &call,
                    const std::string &arguments, long long result);
    // A text as a JSON string, for the log's arguments.
    static std::string jsonString(const std::string &text);

    // Creates the control FIFO (when missing) and opens it for reading
    // without blocking. False when it cannot.
    bool openControl();
    // Applies every complete line that has arrived; answers how many lines
    // were events. A writer that closes is waited for again.
    int pollControl();

private:
    int controlFd_ = -1;
    std::string pending_;
};

#endif // SIMULATEDBOARD_H
