#include "WifiApTable.h"

#include <iwlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The library copies as many bytes as a damaged event's 16-bit length
// claims: from past the stream's end, and into the event record past its
// end. Both get that much room of their own.
const size_t wifiApTablePadding = 65536 + 2 * sizeof(iw_event);

// Truncates the text to the field, zero-filling the rest (as strncpy did;
// an optimised build refuses strncpy where it sees the cut).
void wifiApTableCopy(char *field, int size, const char *text) {
    const size_t length = strnlen(text, static_cast<size_t>(size - 1));
    std::memcpy(field, text, length);
    std::memset(field + length, 0, static_cast<size_t>(size) - length);
}

// The bytes of a data-carrying event that lie inside the stream: the
// library hands on the length a damaged event claims.
int wifiApTablePointLength(const iw_event &event, const char *begin, const char *end) {
    const char *data = static_cast<const char *>(event.u.data.pointer);
    if (!data || data < begin || data > end)
        return 0;
    return std::min<int>(event.u.data.length, static_cast<int>(end - data));
}

} // namespace

void WifiApTable::clear() {
    std::memset(entries_, 0, sizeof entries_);
    std::memset(&overflow_, 0, sizeof overflow_);
    total_ = 0;
    securityPending_ = false;
}

WifiApEntry *WifiApTable::current() {
    return total_ < Capacity ? &entries_[total_] : &overflow_;
}

void WifiApTable::walkEvents(const char *buffer, int length, int weVersion, const iw_range *range,
                             bool hasRange) {
    if (!buffer || length <= 0)
        return;
    // The library walks a writable buffer (it is not changed).
    std::string copy(buffer, static_cast<size_t>(length));
    copy.append(wifiApTablePadding, '\0');
    std::vector<iw_event> eventRoom(1 + wifiApTablePadding / sizeof(iw_event));
    iw_event &event = eventRoom.front();
    struct stream_descr stream;
    iw_init_event_stream(&stream, &copy[0], length);
    iw_range noRange;
    std::memset(&noRange, 0, sizeof noRange);
    const iw_range *usedRange = range ? range : &noRange;
    const bool usedHasRange = range && hasRange;
    const char *begin = copy.data();
    const char *end = begin + length;
    while (iw_extract_event_stream(&stream, &event, weVersion) > 0) {
        const int pointLength = wifiApTablePointLength(event, begin, end);
        switch (event.cmd) {
        case SIOCGIWESSID: {
            // A name longer than a network name can be (32 bytes) is kept
            // as none, as a hidden network's: cut to 32 bytes it would name
            // another network, and the list offers no network without one.
            char name[IW_ESSID_MAX_SIZE + 1];
            std::memset(name, 0, sizeof name);
            if (pointLength > 0 && pointLength <= IW_ESSID_MAX_SIZE)
                std::memcpy(name, event.u.essid.pointer, pointLength);
            wifiApTableCopy(current()->essid, sizeof current()->essid, name);
            break;
        }
        case IWEVQUAL: {
            char text[128];
            iw_print_stats(text, sizeof text, &event.u.qual, usedRange, usedHasRange);
            wifiApTableCopy(current()->quality, sizeof current()->quality, text);
            break;
        }
        case SIOCGIWENCODE: {
            unsigned char key[IW_ENCODING_TOKEN_MAX + 1];
            std::memset(key, 0, sizeof key);
            int keySize = 0;
            int flags = event.u.data.flags;
            if (pointLength > 0) {
                keySize = std::min<int>(pointLength, IW_ENCODING_TOKEN_MAX);
                std::memcpy(key, event.u.data.pointer, keySize);
            } else {
                flags |= IW_ENCODE_NOKEY;
            }
            WifiApEntry *entry = current();
            if (flags & IW_ENCODE_DISABLED) {
                wifiApTableCopy(entry->key, sizeof entry->key, "off");
            } else {
                char text[128];
                iw_print_key(text, sizeof text, key, keySize, flags);
                wifiApTableCopy(entry->key, sizeof entry->key, text);
            }
            // A cell past the table's end is dropped: its elements are not
            // read either.
            securityPending_ = total_ < Capacity;
            if (total_ < Capacity)
                ++total_;
            break;
        }
        case IWEVGENIE:
            if (securityPending_ && pointLength > 0)
                readElements(static_cast<const unsigned char *>(event.u.data.pointer), pointLength);
            securityPending_ = false;
            break;
        default:
            break;
        }
    }
}

void WifiApTable::readElements(const unsigned char *data, int length) {
    if (total_ == 0 || length < 1)
        return;
    WifiApEntry &entry = entries_[total_ - 1];
    int offset = 0;
    while (offset < length) {
        if (data[offset] == 0xDD) {
            wifiApTableCopy(entry.security, sizeof entry.security, "wpa");
            return;
        }
        if (data[offset] == 0x30) {
            wifiApTableCopy(entry.security, sizeof entry.security, "wpa2");
            return;
        }
        wifiApTableCopy(entry.security, sizeof entry.security, "wep");
        if (offset + 1 >= length)
            return;
        offset += data[offset + 1] + 2;
        if (offset > length - 2)
            return;
    }
}

int WifiApTable::signalLevelToBars(int level) {
    if (level < 65)
        return 5;
    if (level <= 71)
        return 4;
    if (level <= 79)
        return 3;
    if (level <= 85)
        return 2;
    if (level <= 89)
        return 1;
    return 0;
}
