#include "RealWifiScanner.h"

#include "DeviceRoot.h"

#include <linux/wireless.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

bool realWifiScannerRequest(int socket, const char *name, unsigned long request, iwreq &data) {
    std::strncpy(data.ifr_name, name, IFNAMSIZ - 1);
    data.ifr_name[IFNAMSIZ - 1] = 0;
    return ::ioctl(socket, request, &data) >= 0;
}

} // namespace

WifiScanner::Scan RealWifiScanner::scanOne(int socket, const char *name) {
    Scan scan;
    scan.interfaceName = name;
    // Drivers of older versions fill more than the structure holds.
    std::string rangeBuffer(sizeof(iw_range) * 2, '\0');
    iwreq request;
    std::memset(&request, 0, sizeof request);
    request.u.data.pointer = &rangeBuffer[0];
    request.u.data.length = static_cast<__u16>(rangeBuffer.size());
    if (realWifiScannerRequest(socket, name, SIOCGIWRANGE, request)) {
        scan.range = rangeBuffer.substr(0, sizeof(iw_range));
        scan.hasRange = true;
    }
    iw_range range;
    std::memcpy(&range, rangeBuffer.data(), sizeof range);
    if (!scan.hasRange || range.we_version_compiled < 14) {
        std::fprintf(stderr, "%-8.16s  Interface doesn't support scanning.\n\n", name);
        scan.status = -1;
        return scan;
    }
    scan.weVersion = range.we_version_compiled;
    int waitMs = 250;
    int budgetMs = 15000 - waitMs;
    std::memset(&request, 0, sizeof request);
    if (!realWifiScannerRequest(socket, name, SIOCSIWSCAN, request)) {
        if (errno != EPERM) {
            std::fprintf(stderr, "%-8.16s  Interface doesn't support scanning : %s\n\n", name,
                         std::strerror(errno));
            scan.status = -1;
            return scan;
        }
        waitMs = 0;
    }
    std::string buffer(4096, '\0');
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        std::memset(&request, 0, sizeof request);
        request.u.data.pointer = &buffer[0];
        request.u.data.length = static_cast<__u16>(std::min<size_t>(buffer.size(), 0xffff));
        if (realWifiScannerRequest(socket, name, SIOCGIWSCAN, request)) {
            scan.events.assign(buffer.data(),
                               std::min<size_t>(request.u.data.length, buffer.size()));
            if (scan.events.empty())
                std::printf("%-8.16s  No scan results\n\n", name);
            return scan;
        }
        if (errno == E2BIG && scan.weVersion > 16 && buffer.size() < 0xffff) {
            const size_t wanted =
                request.u.data.length > buffer.size() ? request.u.data.length : buffer.size() * 2;
            buffer.assign(std::min<size_t>(wanted, 0xffff), '\0');
            waitMs = 0;
            continue;
        }
        if (errno == EAGAIN && budgetMs > 0) {
            waitMs = 100;
            budgetMs -= waitMs;
            continue;
        }
        std::fprintf(stderr, "%-8.16s  Failed to read scan data : %s\n\n", name,
                     std::strerror(errno));
        scan.status = -2;
        scan.events.clear();
        return scan;
    }
}

std::vector<WifiScanner::Scan> RealWifiScanner::scanAll() {
    std::vector<Scan> scans;
    const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return scans;
    // The kernel's interface list: two heading lines, then "name: counters".
    std::ifstream list(DeviceRoot::map("/proc/net/dev"));
    std::string line;
    for (int number = 0; std::getline(list, line); ++number) {
        const size_t colon = line.find(':');
        if (number < 2 || colon == std::string::npos)
            continue;
        const size_t start = line.find_first_not_of(' ');
        if (start < colon)
            scans.push_back(scanOne(sock, line.substr(start, colon - start).c_str()));
    }
    ::close(sock);
    return scans;
}
