#include "CHMInputStream.h"

#include <algorithm>
#include <cstring>

#include "CHMBlockCache.h"

CHMInputStream::CHMInputStream(KXSharedPtr<KXInputStream> fileStream,
                               KXSharedPtr<CHMBlockCache> section, std::uint32_t offset,
                               std::uint32_t length)
    : myFileStream(fileStream), mySection(section), myFirstBlock(offset / BlockSize),
      mySkip(offset % BlockSize), myLength(length) {}

CHMInputStream::CHMInputStream(KXSharedPtr<KXInputStream> fileStream, const CHMSection &section,
                               std::uint32_t offset, std::uint32_t length)
    : CHMInputStream(fileStream, KXSharedPtr<CHMBlockCache>(new CHMBlockCache(section)), offset,
                     length) {}

CHMInputStream::~CHMInputStream() = default;

bool CHMInputStream::open() {
    myPosition = 0;
    myNextBlock = myFirstBlock;
    mySkipPending = true;
    myFailed = false;
    myOpened = true;
    myOutputLeft = myOutputPosition = 0;
    return true;
}

bool CHMInputStream::decodeNextBlock() {
    if (myOutput == nullptr) {
        myOutput.reset(new unsigned char[BlockSize]);
    }
    const std::size_t size = mySection->copyBlock(*myFileStream, myNextBlock, myOutput.get());
    if (size == 0) {
        return false;
    }
    ++myNextBlock;
    myOutputLeft = size;
    myOutputPosition = 0;
    return true;
}

std::size_t CHMInputStream::readData(char *buffer, std::size_t n) {
    std::size_t delivered = 0;
    while (n > 0) {
        if (myOutputLeft == 0) {
            if (myFailed || !myOpened) {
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
            std::memcpy(buffer + delivered, myOutput.get() + myOutputPosition, k);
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
    myOpened = false;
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
