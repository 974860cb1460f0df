#include "ModemExchange.h"

#include "ModemPort.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int ModemExchange::send(const std::string &tty, const std::string &command,
                        char (&reply)[ReplySize], const Timing &timing) {
    reply[0] = 0;
    ModemPort port;
    if (!port.open(tty)) {
        std::perror(tty.c_str());
        return -1;
    }
    std::printf("modem %s: descriptor %d\n", tty.c_str(), port.descriptor());
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timing.budgetMs);
    int position = 0;
    size_t sent = 0;
    bool writing = true;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const ModemPort::Wait wait =
            port.waitReadable(left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (wait == ModemPort::Wait::Failed) {
            std::perror("modem wait");
            reply[0] = 0;
            return 1;
        }
        if (wait == ModemPort::Wait::Readable) {
            char byte = 0;
            if (!port.readByte(byte)) {
                reply[0] = 0;
                return -1;
            }
            if (position < ReplySize - 1)
                reply[position++] = byte;
            // A modem that keeps sending after the command would hold the
            // exchange for ever: a full reply ends it.
            if (!writing && position == ReplySize - 1) {
                reply[position] = 0;
                return 1;
            }
        } else if (!writing) {
            reply[position] = 0;
            std::printf("modem %s: %d reply bytes\n", tty.c_str(), position);
            return 1;
        }
        if (sent < command.size()) {
            const char byte = command[sent++] == '\n' ? '\r' : command[sent - 1];
            port.writeByte(byte);
        } else if (writing) {
            std::this_thread::sleep_for(std::chrono::milliseconds(timing.settleMs));
            writing = false;
        }
    }
}
