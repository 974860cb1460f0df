/*
 * Parses the whole text into one memory buffer on opening, then serves reads and seeks from it by
 * moving a position that stays between zero and the text length. Opening must come first, since it
 * fills the buffer.
 */
#include "RtfReaderStream.h"

#include <cstring>

#include "RtfTextOnlyReader.h"

RtfReaderStream::RtfReaderStream(const std::string &filePath, std::uint32_t sizeLimit)
    : filePath(filePath), size(sizeLimit) {}

RtfReaderStream::~RtfReaderStream() {
    close();
}

bool RtfReaderStream::open() {
    // Opened again, it parses again and keeps as much as the first time.
    delete[] buffer;
    buffer = nullptr;
    if (size != 0) {
        buffer = new char[size];
    }
    RtfTextOnlyReader reader(buffer, size);
    reader.readDocument(filePath);
    // Until here size was the buffer's capacity; from now on it is the length of the text kept,
    // which bounds reads and seeks.
    size = reader.textLength();
    position = 0;
    return true;
}

std::size_t RtfReaderStream::read(char *target, std::size_t maxLength) {
    const std::size_t left = size - position;
    const std::size_t k = maxLength < left ? maxLength : left;
    // A null target copies nothing but still advances, so it skips text.
    if (target != nullptr && buffer != nullptr) {
        std::memcpy(target, buffer + position, k);
    }
    position += static_cast<std::uint32_t>(k);
    return k;
}

void RtfReaderStream::close() {
    delete[] buffer;
    buffer = nullptr;
}

void RtfReaderStream::seek(int offset, bool absoluteOffset) {
    // Widened so the sum cannot overflow; at 90 of 100, a relative 20 ends at 100.
    long long target = absoluteOffset ? offset : static_cast<long long>(position) + offset;
    if (target < 0) {
        target = 0;
    }
    if (target > static_cast<long long>(size)) {
        target = size;
    }
    position = static_cast<std::uint32_t>(target);
}

std::size_t RtfReaderStream::offset() const {
    return position;
}

std::size_t RtfReaderStream::openedSize() const {
    return size;
}
