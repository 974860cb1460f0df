#ifndef SIMULATEDMODEM_H
#define SIMULATEDMODEM_H

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A 3G modem on a pseudo terminal: the far end of the terminal answers AT
// commands as the chosen SIM card and modem would. The terminal's path is
// linked at the device's modem port (/dev/ttyACM2 below the device root).
class SimulatedModem {
public:
    enum class Card {
        Ready,    // +CPIN: READY
        Pin,      // +CPIN: SIM PIN until the right PIN is given
        Puk,      // +CPIN: SIM PUK
        Silent,   // answers nothing at all
        Echoing,  // echoes every command and answers +CPIN: READY
        Babbling, // answers every command with a reply far longer than a buffer
    };

    explicit SimulatedModem(Card card, const std::string &pin = "1234");
    ~SimulatedModem();
    SimulatedModem(const SimulatedModem &) = delete;
    SimulatedModem &operator=(const SimulatedModem &) = delete;

    // Opens the pseudo terminal and links it at the path; false when it
    // cannot.
    bool start(const std::string &linkPath);
    void stop();

    // The commands received so far, without their carriage returns.
    std::vector<std::string> commands() const;

private:
    void serve();
    std::string answer(const std::string &command);

    Card card_;
    std::string pin_;
    bool unlocked_ = false;
    int master_ = -1;
    std::string link_;
    std::atomic<bool> running_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
};

#endif // SIMULATEDMODEM_H
