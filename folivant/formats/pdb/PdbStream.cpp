/*
 * Joins records that a subclass decodes one at a time into a single stream of text. After open()
 * has read the header and moved to the first record, read() asks fillBuffer for bytes and copies
 * them out of the shared buffer, while seek() works through read() and, to go back, open().
 * myOffset counts decoded bytes; the position of baseStream counts bytes of the file.
 */
#include "PdbStream.h"

#include <algorithm>
#include <cstring>

#include "KXFile.h"
#include "KXInputLimits.h"

PdbStream::PdbStream(const KXFile &file) : baseStream(file.openInputStream()) {}

PdbStream::PdbStream(KXSharedPtr<KXInputStream> base) : baseStream(base) {}

PdbStream::~PdbStream() {
    delete[] buffer;
}

bool PdbStream::open() {
    close();
    if (baseStream.isNull() || !baseStream->open()) {
        return false;
    }
    if (!header.read(baseStream)) {
        return false;
    }
    // Without records there is no zero record to start from.
    if (header.recordOffsets.empty()) {
        return false;
    }
    baseStream->seek(static_cast<int>(header.recordOffsets[0]), true);
    myOffset = 0;
    bufferLength = 0;
    bufferOffset = 0;
    return true;
}

std::size_t PdbStream::read(char *target, std::size_t maxSize) {
    std::size_t delivered = 0;
    // Compressed records may expand far beyond any real book: the text
    // ends at the engine's bound.
    if (myOffset >= KXInputLimits::MaxDecodedTextSize) {
        // One more fill tells a text that ends exactly at the bound from a longer one; only the
        // longer one is marked as cut.
        if (!myTextCut && maxSize > 0 && fillBuffer() && bufferOffset < bufferLength) {
            myTextCut = true;
        }
        return 0;
    }
    maxSize = std::min<std::size_t>(maxSize, KXInputLimits::MaxDecodedTextSize - myOffset);
    while (delivered < maxSize) {
        if (!fillBuffer()) {
            break;
        }
        const std::size_t n =
            std::min<std::size_t>(bufferLength - bufferOffset, maxSize - delivered);
        // A fill that succeeds with nothing in the buffer would otherwise loop for ever.
        if (n == 0) {
            break;
        }
        if (target != nullptr) {
            std::memcpy(target + delivered, buffer + bufferOffset, n);
        }
        bufferOffset = static_cast<std::uint16_t>(bufferOffset + n);
        delivered += n;
    }
    myOffset += static_cast<std::uint32_t>(delivered);
    return delivered;
}

void PdbStream::close() {
    if (!baseStream.isNull()) {
        baseStream->close();
    }
    delete[] buffer;
    buffer = nullptr;
    bufferLength = 0;
    bufferOffset = 0;
}

void PdbStream::seek(int distance, bool absoluteOffset) {
    long long move = distance;
    if (absoluteOffset) {
        move -= static_cast<long long>(offset());
    }
    if (move > 0) {
        read(nullptr, static_cast<std::size_t>(move));
    } else if (move < 0) {
        // The target is worked out before open() sets the offset back to 0: from 100, a move of
        // -30 reopens the stream and decodes 70 bytes again.
        const long long target = static_cast<long long>(offset()) + move;
        open();
        if (target > 0) {
            read(nullptr, static_cast<std::size_t>(target));
        }
    }
}

std::size_t PdbStream::offset() const {
    return myOffset;
}

std::size_t PdbStream::openedSize() const {
    return 0;
}

bool PdbStream::seekIntoRecord(std::size_t index, std::uint32_t skip, std::uint32_t &left) {
    // The sum is kept in 64 bits, so a large skip cannot wrap round to a small offset and pass the
    // checks below.
    const std::uint64_t start = static_cast<std::uint64_t>(recordOffset(index)) + skip;
    if (baseStream->offset() > start) {
        return false;
    }
    const std::uint32_t end = recordOffset(index + 1);
    if (end < start) {
        return false;
    }
    baseStream->seek(static_cast<int>(start), true);
    left = static_cast<std::uint32_t>(end - start);
    return true;
}

std::uint32_t PdbStream::recordOffset(std::size_t index) const {
    if (index < header.recordOffsets.size()) {
        return header.recordOffsets[index];
    }
    return baseStream.isNull() ? 0 : static_cast<std::uint32_t>(baseStream->openedSize());
}
