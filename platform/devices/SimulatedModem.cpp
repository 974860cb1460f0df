/*
 * Answers AT commands over a pseudo terminal. start links the terminal's path where the client
 * opens its port and gives the master side to a thread running serve. That thread gathers a
 * command, records it under the mutex that commands also takes, and writes back what answer
 * returns. stop ends the thread through the atomic flag.
 */
#include "SimulatedModem.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

SimulatedModem::SimulatedModem(Card card, const std::string &pin) : card_(card), pin_(pin) {}

SimulatedModem::~SimulatedModem() {
    stop();
}

bool SimulatedModem::start(const std::string &linkPath) {
    // An earlier run must end first, since assigning to a thread that is still joinable terminates
    // the program.
    stop();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return false;
    const char *name = ::ptsname(master_);
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || !name) {
        ::close(master_);
        master_ = -1;
        return false;
    }
    ::unlink(linkPath.c_str());
    // symlink does not replace an existing name, so whatever held the path has to be unlinked
    // before.
    if (::symlink(name, linkPath.c_str()) != 0) {
        ::close(master_);
        master_ = -1;
        return false;
    }
    link_ = linkPath;
    running_ = true;
    thread_ = std::thread([this] { serve(); });
    return true;
}

void SimulatedModem::stop() {
    // The flag falls and the thread is joined before the close, so serve cannot poll or read a
    // closed descriptor. An idle poll wakes within 20 ms to see the flag.
    running_ = false;
    if (thread_.joinable())
        thread_.join();
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    if (!link_.empty())
        ::unlink(link_.c_str());
    link_.clear();
}

std::vector<std::string> SimulatedModem::commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

std::string SimulatedModem::answer(const std::string &command) {
    std::string reply;
    if (card_ == Card::Echoing)
        reply = command + "\r";
    // The reply is 606 bytes, 600 of filler and 6 of ending, whatever the command was.
    if (card_ == Card::Babbling)
        return std::string(600, 'Z') + "\r\nOK\r\n";
    if (command == "AT+CPIN?") {
        switch (card_) {
        case Card::Ready:
        case Card::Echoing:
            return reply + "\r\n+CPIN: READY\r\n\r\nOK\r\n";
        case Card::Pin:
            return reply + (unlocked_ ? "\r\n+CPIN: READY\r\n\r\nOK\r\n"
                                      : "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n");
        case Card::Puk:
            return reply + "\r\n+CPIN: SIM PUK\r\n\r\nOK\r\n";
        default:
            return reply;
        }
    }
    if (command.compare(0, 8, "AT+CPIN=") == 0) {
        if (command == "AT+CPIN=\"" + pin_ + "\"") {
            // Nothing clears this flag, so the card stays unlocked even across stop and a new
            // start.
            unlocked_ = true;
            return reply + "\r\nOK\r\n";
        }
        return reply + "\r\n+CME ERROR: incorrect password\r\n";
    }
    return reply + "\r\nOK\r\n";
}

void SimulatedModem::serve() {
    std::string line;
    while (running_) {
        struct pollfd entry = {master_, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0)
            continue;
        // With the other side closed, poll reports a hangup at once instead of waiting, so the
        // pause keeps this loop from spinning.
        if (!(entry.revents & POLLIN)) {
            // No one has the terminal open between two exchanges.
            ::usleep(2000);
            continue;
        }
        char byte = 0;
        if (::read(master_, &byte, 1) != 1)
            continue;
        if (byte != '\r') {
            line += byte;
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            commands_.push_back(line);
        }
        if (card_ != Card::Silent) {
            const std::string reply = answer(line);
            // A write may take only part of the reply; the loop goes on from the bytes already
            // put.
            for (size_t done = 0; done < reply.size();) {
                const ssize_t put = ::write(master_, reply.data() + done, reply.size() - done);
                if (put <= 0)
                    break;
                done += static_cast<size_t>(put);
            }
        }
        line.clear();
    }
}
