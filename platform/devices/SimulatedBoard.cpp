#include "SimulatedBoard.h"

#include "SimulatedNetworkCommands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DeviceRoot.h"

namespace {

std::string simulatedBoardTrim(const std::string &text) {
    const std::string::size_type first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The two words of "FIRST SECOND" (the second may hold blanks); false when
// there is no second.
bool simulatedBoardPair(const std::string &text, std::string &first, std::string &second) {
    const std::string rest = simulatedBoardTrim(text);
    const size_t space = rest.find(' ');
    first = rest.substr(0, space);
    second = space == std::string::npos ? std::string() : simulatedBoardTrim(rest.substr(space));
    return !second.empty();
}

// A whole decimal number from low to high.
bool simulatedBoardNumber(const std::string &text, long long low, long long high,
                          long long &value) {
    char *end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

std::string simulatedBoardJsonString(const std::string &text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

SimulatedBoard::~SimulatedBoard() {
    if (controlFd_ >= 0) {
        ::close(controlFd_);
    }
}

std::string SimulatedBoard::stateFile(const std::string &name) {
    return DeviceRoot::map("/dev/pvi_io/" + name);
}

std::string SimulatedBoard::controlFifo() {
    return DeviceRoot::map("/dev/simctl");
}

std::string SimulatedBoard::deviceLog() {
    return DeviceRoot::map("/var/log/quillo-device.log");
}

int SimulatedBoard::readState(const std::string &name, int fallback) {
    std::ifstream in(stateFile(name));
    long value = 0;
    if (!(in >> value)) {
        return fallback;
    }
    return static_cast<int>(value);
}

bool SimulatedBoard::writeState(const std::string &name, const std::string &value) {
    const std::string path = stateFile(name);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << value << '\n';
        if (!out.flush()) {
            return false;
        }
    }
    return std::rename(part.c_str(), path.c_str()) == 0;
}

bool SimulatedBoard::apply(const std::string &line) {
    const std::string command = simulatedBoardTrim(line);
    const std::string cardNode = DeviceRoot::map("/dev/mmcblk0p1");
    bool known = true;
    if (command == "sd in") {
        writeState("sd_detect", "1");
        std::ofstream(cardNode, std::ios::app);
    } else if (command == "sd out") {
        writeState("sd_detect", "0");
        std::remove(cardNode.c_str());
    } else if (command == "usb pc" || command == "usb charger") {
        writeState("usb_power", "1");
        writeState("usb_host", command.substr(4));
    } else if (command == "usb out") {
        writeState("usb_power", "0");
        writeState("usb_host", "");
    } else if (command == "audio ok") {
        writeState("audio", "0");
    } else if (command == "audio fail") {
        writeState("audio", "1");
    } else if (command == "audio stall") {
        writeState("audio", "2");
    } else if (command == "power") {
        writeState("power_key", "0");
    } else if (command.compare(0, 8, "battery ") == 0) {
        long long value = 0;
        known = simulatedBoardNumber(simulatedBoardTrim(command.substr(8)), 0, 100000, value);
        if (known) {
            writeState("battery", std::to_string(value));
        }
    } else if (command.compare(0, 7, "script ") == 0) {
        // "script NAME STATUS": how a network stand-in exits from now on.
        std::string name;
        std::string number;
        long long value = 0;
        known = simulatedBoardPair(command.substr(7), name, number) &&
                simulatedBoardNumber(number, -1, 255, value) &&
                SimulatedNetworkCommands::isStandIn(name);
        if (known) {
            writeState("script_" + name, std::to_string(value));
        }
    } else if (command.compare(0, 5, "free ") == 0) {
        // "free sd|flash BYTES": the free space the storage reports from
        // now on; "free sd|flash host": the host's own again.
        std::string medium;
        std::string number;
        long long value = 0;
        known = simulatedBoardPair(command.substr(5), medium, number) &&
                (medium == "sd" || medium == "flash");
        if (known && number == "host") {
            std::error_code error;
            std::filesystem::remove(stateFile("free_" + medium), error);
        } else if (known) {
            known = number[0] != '-' && simulatedBoardNumber(number, 0, LLONG_MAX, value);
            if (known) {
                writeState("free_" + medium, std::to_string(value));
            }
        }
    } else if (command.compare(0, 6, "flush ") == 0) {
        // "flush MS": how long each file-system flush takes from now on.
        long long value = 0;
        known = simulatedBoardNumber(simulatedBoardTrim(command.substr(6)), 0,
                                     SimulatedBoard::MaxFlushMs, value);
        if (known) {
            writeState("flush_ms", std::to_string(value));
        }
    } else if (command.compare(0, 13, "wifi address ") == 0) {
        const std::string address = simulatedBoardTrim(command.substr(13));
        known = !address.empty() && address.find_first_not_of("0123456789.") == std::string::npos;
        if (known) {
            writeState("wifi_address", address);
        }
    } else {
        known = false;
    }
    log("simctl", "event", simulatedBoardJsonString(command), known ? 0 : -1);
    return known;
}

std::string SimulatedBoard::jsonString(const std::string &text) {
    return simulatedBoardJsonString(text);
}

void SimulatedBoard::log(const std::string &service, const std::string &call,
                         const std::string &arguments, long long result) {
    const std::string path = deviceLog();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ostringstream line;
    line << "{\"service\":" << simulatedBoardJsonString(service)
         << ",\"call\":" << simulatedBoardJsonString(call) << ",\"args\":[" << arguments
         << "],\"result\":" << result << "}\n";
    const std::string text = line.str();
    // One write with O_APPEND keeps lines whole when several writers log.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        (void)written;
        ::close(fd);
    }
}

bool SimulatedBoard::openControl() {
    if (controlFd_ >= 0) {
        return true;
    }
    const std::string path = controlFifo();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (::mkfifo(path.c_str(), 0600) != 0) {
            return false;
        }
    } else if (!S_ISFIFO(info.st_mode)) {
        return false;
    }
    // Read-write keeps a writer on the FIFO, so a script that closes it does
    // not leave the reader at end of file.
    controlFd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    return controlFd_ >= 0;
}

int SimulatedBoard::pollControl() {
    if (controlFd_ < 0) {
        return 0;
    }
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(controlFd_, buffer, sizeof buffer);
        if (got > 0) {
            pending_.append(buffer, static_cast<std::size_t>(got));
            if (pending_.size() > 65536) {
                pending_.clear(); // a writer that never ends its line
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        break;
    }
    int events = 0;
    std::string::size_type end;
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (!simulatedBoardTrim(line).empty() && apply(line)) {
            ++events;
        }
    }
    return events;
}
