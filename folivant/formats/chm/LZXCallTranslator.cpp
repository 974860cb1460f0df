/*
 * Scans a frame for 0xE8 bytes and makes the absolute target after each one relative again, in
 * place. Positions count on from start(), so frames must come in order.
 */
#include "LZXCallTranslator.h"

void LZXCallTranslator::start(std::int32_t size) {
    myFrames = 0;
    mySize = size;
    myPosition = 0;
}

void LZXCallTranslator::translate(unsigned char *frame, std::size_t length) {
    if (myFrames >= 32768) {
        return;
    }
    ++myFrames;
    if (mySize == 0) {
        return;
    }
    const std::int64_t current = myPosition;
    // Advanced before the short-frame return, so that later frames keep their true positions.
    myPosition += static_cast<std::int64_t>(length);
    if (length <= 10) {
        return;
    }
    for (std::size_t i = 0; i < length - 10;) {
        if (frame[i] != 0xE8) {
            ++i;
            continue;
        }
        unsigned char *target = frame + i + 1;
        const std::int32_t v = static_cast<std::int32_t>(
            std::uint32_t(target[0]) | (std::uint32_t(target[1]) << 8) |
            (std::uint32_t(target[2]) << 16) | (std::uint32_t(target[3]) << 24));
        const std::int64_t p = current + static_cast<std::int64_t>(i);
        // With size 5000 and p 1000, v 1500 becomes 500 and v -200 becomes 4800; values outside
        // the range stay unchanged.
        if (v >= -p && v < mySize) {
            const std::int64_t translated = v >= 0 ? v - p : std::int64_t(v) + mySize;
            const std::uint32_t u = static_cast<std::uint32_t>(translated);
            target[0] = static_cast<unsigned char>(u);
            target[1] = static_cast<unsigned char>(u >> 8);
            target[2] = static_cast<unsigned char>(u >> 16);
            target[3] = static_cast<unsigned char>(u >> 24);
        }
        i += 5;
    }
}
