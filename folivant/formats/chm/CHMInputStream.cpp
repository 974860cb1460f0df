#include "CHMInputStream.h"

#include <algorithm>
#include <cstring>

#include "LZXDecoder.h"

CHMInputStream::CHMInputStream(KXSharedPtr<KXInputStream> fileStream, const CHMSection &section,
                               std::uint32_t offset, std::uint32_t length)
    : myFileStream(fileStream), mySection(section),
      myFirstBlock(offset / BlockSize - (offset / BlockSize) % section.resetInterval),
      mySkip(offset - myFirstBlock * BlockSize), myLength(length), myOutput(BlockSize) {}

CHMInputStream::~CHMInputStream() = default;

bool CHMInputStream::open() {
    myPosition = 0;
    myNextBlock = myFirstBlock;
    mySkipPending = true;
    myFailed = false;
    if (myDecoder.isNull()) {
        myDecoder = KXSharedPtr<LZXDecoder>(new LZXDecoder(static_cast<int>(mySection.windowBits)));
    } else {
        myDecoder->reset();
    }
    myOutputLeft = myOutputPosition = 0;
    return true;
}

bool CHMInputStream::decodeNextBlock() {
    const std::vector<std::uint32_t> &table = mySection.resetTable;
    if (myNextBlock >= table.size()) {
        return false;
    }
    const std::uint32_t start = table[myNextBlock];
    const bool last = myNextBlock + 1 == table.size();
    const std::uint32_t end = last ? mySection.compressedLength : table[myNextBlock + 1];
    const std::uint32_t blockSize =
        last ? mySection.uncompressedLength - BlockSize * (myNextBlock) : BlockSize;
    // The directory keeps the table increasing and inside the content.
    if (end < start || blockSize == 0 || blockSize > BlockSize) {
        return false;
    }
    myCompressedBlock.assign(end - start, '\0');
    myFileStream->seek(static_cast<int>(mySection.contentOffset + start), true);
    if (!myCompressedBlock.empty()) {
        myFileStream->read(&myCompressedBlock[0], myCompressedBlock.size());
    }
    if (myNextBlock % mySection.resetInterval == 0) {
        myDecoder->reset();
    }
    ++myNextBlock;
    if (!myDecoder->decodeFrame(myCompressedBlock, myOutput.data(), blockSize)) {
        return false;
    }
    myOutputLeft = blockSize;
    myOutputPosition = 0;
    return true;
}

std::size_t CHMInputStream::readData(char *buffer, std::size_t n) {
    std::size_t delivered = 0;
    while (n > 0) {
        if (myOutputLeft == 0) {
            if (myFailed || myDecoder.isNull()) {
                return delivered;
            }
            if (!decodeNextBlock()) {
                // Later blocks depend on this one: nothing more until the
                // stream is opened again.
                myFailed = true;
                return delivered;
            }
        }
        const std::size_t k = std::min(n, myOutputLeft);
        if (buffer != nullptr) {
            std::memcpy(buffer + delivered, myOutput.data() + myOutputPosition, k);
        }
        myOutputPosition += k;
        myOutputLeft -= k;
        delivered += k;
        n -= k;
    }
    return delivered;
}

std::size_t CHMInputStream::read(char *buffer, std::size_t maxSize) {
    if (mySkipPending) {
        mySkipPending = false;
        if (readData(nullptr, mySkip) != mySkip) {
            myFailed = true;
        }
    }
    const std::size_t n = std::min<std::size_t>(maxSize, myLength - myPosition);
    const std::size_t delivered = readData(buffer, n);
    myPosition += static_cast<std::uint32_t>(delivered);
    return delivered;
}

void CHMInputStream::close() {
    myDecoder.reset();
}

void CHMInputStream::seek(int offset, bool absoluteOffset) {
    long relative = absoluteOffset ? static_cast<long>(offset) - myPosition : offset;
    if (relative > 0) {
        read(nullptr, static_cast<std::size_t>(relative));
    } else if (relative < 0) {
        const long target = static_cast<long>(myPosition) + relative;
        open();
        if (target > 0) {
            read(nullptr, static_cast<std::size_t>(target));
        }
    }
}

std::size_t CHMInputStream::offset() const {
    return myPosition;
}

std::size_t CHMInputStream::openedSize() const {
    return myLength;
}
