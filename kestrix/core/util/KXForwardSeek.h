#ifndef KXFORWARDSEEK_H
#define KXFORWARDSEEK_H

#include <cstddef>

#include "KXInputStream.h"

// Seeking for a stream that can only decode forwards: ahead it skips by
// reading, back it opens again and skips from the start.
namespace KXForwardSeek {

inline void seek(KXInputStream &stream, std::size_t position, int offset, bool absoluteOffset) {
    long long distance = offset;
    if (absoluteOffset) {
        distance -= static_cast<long long>(position);
    }
    if (distance > 0) {
        stream.read(nullptr, static_cast<std::size_t>(distance));
    } else if (distance < 0) {
        const long long target = static_cast<long long>(position) + distance;
        stream.open();
        if (target > 0) {
            stream.read(nullptr, static_cast<std::size_t>(target));
        }
    }
}

} // namespace KXForwardSeek

#endif // KXFORWARDSEEK_H
