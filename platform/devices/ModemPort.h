#ifndef MODEMPORT_H
#define MODEMPORT_H

#include <string>

// The 3G modem's AT command port: a serial terminal opened read-write with
// its local echo off at 921600 baud, read and written a byte at a time.
class ModemPort {
public:
    ModemPort() = default;
    ~ModemPort();
    ModemPort(const ModemPort &) = delete;
    ModemPort &operator=(const ModemPort &) = delete;

    // Opens the terminal and sets it up; false when it cannot be opened.
    bool open(const std::string &path);
    void close();
    int descriptor() const { return fd_; }

    enum class Wait { Readable, TimedOut, Failed };
    // Waits at most the milliseconds (0: only looks) for a byte to read.
    Wait waitReadable(int milliseconds);
    // One byte; false on a read error or the end of the stream.
    bool readByte(char &byte);
    bool writeByte(char byte);

private:
    int fd_ = -1;
};

#endif // MODEMPORT_H
