#include "ScanEventBuffer.h"

#include <linux/wireless.h>

#include <cstdint>
#include <cstring>

namespace {

void scanEventBufferPut16(std::string &out, unsigned value) {
    const uint16_t v = static_cast<uint16_t>(value);
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

} // namespace

void ScanEventBuffer::addPoint(int command, const std::string &data, int flags) {
    scanEventBufferPut16(bytes_, IW_EV_POINT_PK_LEN + data.size());
    scanEventBufferPut16(bytes_, command);
    scanEventBufferPut16(bytes_, data.size());
    scanEventBufferPut16(bytes_, flags);
    bytes_ += data;
}

void ScanEventBuffer::addFixed(int command, const std::string &payload) {
    scanEventBufferPut16(bytes_, IW_EV_LCP_PK_LEN + payload.size());
    scanEventBufferPut16(bytes_, command);
    bytes_ += payload;
}

void ScanEventBuffer::addCell(const Cell &cell) {
    struct sockaddr address;
    std::memset(&address, 0, sizeof address);
    address.sa_family = 1; // ARPHRD_ETHER
    addFixed(SIOCGIWAP, std::string(reinterpret_cast<const char *>(&address), sizeof address));
    if (cell.sendEssid)
        addPoint(SIOCGIWESSID, cell.essid, cell.essid.empty() ? 0 : 1);
    struct iw_quality quality;
    quality.qual = static_cast<uint8_t>(cell.quality);
    quality.level = static_cast<uint8_t>(cell.level);
    quality.noise = static_cast<uint8_t>(cell.noise);
    quality.updated = IW_QUAL_ALL_UPDATED | IW_QUAL_DBM;
    addFixed(IWEVQUAL, std::string(reinterpret_cast<const char *>(&quality), sizeof quality));
    if (cell.sendEncode) {
        int flags = cell.encrypted ? IW_ENCODE_ENABLED : IW_ENCODE_DISABLED;
        if (cell.key.empty())
            flags |= IW_ENCODE_NOKEY;
        addPoint(SIOCGIWENCODE, cell.key, flags);
    }
    if (cell.rate > 0) {
        struct iw_param rate;
        std::memset(&rate, 0, sizeof rate);
        rate.value = cell.rate;
        addFixed(SIOCGIWRATE, std::string(reinterpret_cast<const char *>(&rate), sizeof rate));
    }
    for (const std::string &e : cell.elements)
        addPoint(IWEVGENIE, e, 0);
}

std::string ScanEventBuffer::element(int id, const std::string &data) {
    std::string e;
    e += static_cast<char>(id);
    e += static_cast<char>(data.size());
    return e + data;
}
