#ifndef DEVICELOGCALLS_H
#define DEVICELOGCALLS_H

#include <fstream>
#include <string>
#include <vector>

// The calls of one service in a simulated board's device log, in order, as
// "call args" ("send 128,0", "full 0,0,600,800").
inline std::vector<std::string> deviceLogCalls(const std::string &logPath,
                                               const std::string &service) {
    std::vector<std::string> calls;
    std::ifstream log(logPath);
    std::string line;
    const std::string key = "\"service\":\"" + service + "\",\"call\":\"";
    while (std::getline(log, line)) {
        const auto at = line.find(key);
        if (at == std::string::npos) {
            continue;
        }
        const auto start = at + key.size();
        const auto end = line.find('"', start);
        const auto args = line.find("\"args\":[", end) + 8;
        calls.push_back(line.substr(start, end - start) + " " +
                        line.substr(args, line.find(']', args) - args));
    }
    return calls;
}

#endif // DEVICELOGCALLS_H
