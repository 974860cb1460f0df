#ifndef MODEMEXCHANGE_H
#define MODEMEXCHANGE_H

#include <string>

// One AT exchange with the 3G modem: the command goes out a byte at a time
// (its line feed as a carriage return), every byte the modem sends is
// collected, echoes included, until nothing more comes after the command.
class ModemExchange {
public:
    static constexpr int ReplySize = 260;

    // The waits of an exchange: a budget for the whole of it, and the pause
    // after the last command byte before what has come is drained.
    struct Timing {
        int budgetMs = 5000;
        int settleMs = 1000;
    };

    // Sends the command (ending in a line feed) on the terminal and puts
    // the reply, zero-terminated, in reply (bytes past ReplySize - 1 are
    // dropped). 1 when the exchange ended, also after a failed wait; -1
    // when the terminal cannot be opened or read. A failed exchange leaves
    // an empty reply. Neither the command nor the reply is printed: either
    // may carry the PIN.
    static int send(const std::string &tty, const std::string &command, char (&reply)[ReplySize],
                    const Timing &timing);
    static int send(const std::string &tty, const std::string &command, char (&reply)[ReplySize]) {
        return send(tty, command, reply, Timing());
    }
};

#endif // MODEMEXCHANGE_H
