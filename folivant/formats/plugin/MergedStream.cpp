#include "MergedStream.h"

MergedStream::~MergedStream() = default;

bool MergedStream::open() {
    close();
    resetStreams();
    myOffset = 0;
    currentStream = nextStream();
    return !currentStream.isNull() && currentStream->open();
}

std::size_t MergedStream::read(char *buffer, std::size_t maxSize) {
    std::size_t remaining = maxSize;
    while (remaining != 0 && !currentStream.isNull()) {
        const std::size_t n = currentStream->read(buffer, remaining);
        remaining -= n;
        if (buffer != nullptr) {
            buffer += n;
        }
        if (remaining == 0) {
            break;
        }
        // A short read ends the part.
        if (buffer != nullptr) {
            *buffer++ = '\n';
        }
        --remaining;
        currentStream = nextStream();
        if (currentStream.isNull() || !currentStream->open()) {
            break;
        }
    }
    const std::size_t delivered = maxSize - remaining;
    myOffset += static_cast<std::uint32_t>(delivered);
    return delivered;
}

void MergedStream::close() {
    currentStream.reset();
}

void MergedStream::seek(int distance, bool absoluteOffset) {
    long long move = distance;
    if (absoluteOffset) {
        move -= static_cast<long long>(myOffset);
    }
    if (move < 0) {
        const long long target = static_cast<long long>(myOffset) + move;
        if (!open() || target <= 0) {
            return;
        }
        move = target;
    }
    if (move > 0) {
        read(nullptr, static_cast<std::size_t>(move));
    }
}

std::size_t MergedStream::offset() const {
    return myOffset;
}

std::size_t MergedStream::openedSize() const {
    return 0;
}
