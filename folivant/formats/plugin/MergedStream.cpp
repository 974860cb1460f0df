#include "MergedStream.h"

#include <algorithm>

MergedStream::MergedStream(std::size_t limit) : myLimit(limit) {}

MergedStream::~MergedStream() = default;

bool MergedStream::open() {
    close();
    resetStreams();
    myOffset = 0;
    currentStream = nextStream();
    return !currentStream.isNull() && currentStream->open();
}

std::size_t MergedStream::read(char *buffer, std::size_t maxSize) {
    const std::size_t wanted = std::min(maxSize, room());
    std::size_t remaining = wanted;
    while (remaining != 0 && !currentStream.isNull()) {
        const std::size_t n = currentStream->read(buffer, remaining);
        remaining -= n;
        myOffset += n;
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
        ++myOffset;
        if (room() == 0) {
            currentStream.reset();
            break;
        }
        currentStream = nextStream();
        if (currentStream.isNull() || !currentStream->open()) {
            break;
        }
    }
    return wanted - remaining;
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
