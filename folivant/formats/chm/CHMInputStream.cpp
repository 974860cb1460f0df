/*
 * Serves one member's bytes while other streams may use the same decoder. read() drops the bytes
 * before the member once, clamps to its length and leaves the rest to readData(), which goes from
 * block to block, taking each from the decoder's window or, once that has moved on, from a private
 * copy. seek() is built on open() and read(), so going back starts again at the member's first
 * block.
 */
#include "CHMInputStream.h"

#include <algorithm>
#include <cstring>

#include "CHMBlockCache.h"

// An offset of 70000 gives first block 2 and a skip of 4464 bytes (70000 - 2 * 32768).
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

// Only resets state: the skip to the member's first byte waits for the first read, and seek()
// relies on this to go back.
bool CHMInputStream::open() {
    myPosition = 0;
    myNextBlock = myFirstBlock;
    mySkipPending = true;
    myFailed = false;
    myOpened = true;
    myBlockSize = myBlockPosition = 0;
    myOwnCopy = false;
    return true;
}

std::size_t CHMInputStream::readData(char *buffer, std::size_t n) {
    std::size_t delivered = 0;
    while (n > 0) {
        unsigned char *out =
            buffer == nullptr ? nullptr : reinterpret_cast<unsigned char *>(buffer + delivered);
        std::size_t k = 0;
        // Also true right after open(), when both are 0, so the first read decodes a block.
        if (myBlockPosition == myBlockSize) {
            if (myFailed || !myOpened) {
                return delivered;
            }
            const std::size_t size = mySection->blockSize(myNextBlock);
            k = std::min(n, size);
            // A size of 0 has to end the loop here: k would be 0 and n would never shrink.
            if (size == 0 || !mySection->readBlock(*myFileStream, myNextBlock, 0, out, k)) {
                // Later blocks depend on this one: nothing more until the
                // stream is opened again.
                myFailed = true;
                return delivered;
            }
            myBlock = myNextBlock++;
            myBlockSize = size;
            myBlockPosition = 0;
            myOwnCopy = false;
        } else {
            k = std::min(n, myBlockSize - myBlockPosition);
            if (!myOwnCopy && !mySection->readHeldBlock(myBlock, myBlockPosition, out, k)) {
                // Another member's read took the block's place in the
                // decoder. Decoded again, the block is kept here: members
                // read by turns would otherwise each decode it anew at
                // every read.
                if (myOutput == nullptr) {
                    myOutput.reset(new unsigned char[BlockSize]);
                }
                if (mySection->copyBlock(*myFileStream, myBlock, myOutput.get()) != myBlockSize) {
                    myFailed = true;
                    // Marks the block as used up, so the next call meets the myFailed test above
                    // instead of trying this block again.
                    myBlockSize = myBlockPosition;
                    return delivered;
                }
                myOwnCopy = true;
            }
            if (myOwnCopy && out != nullptr) {
                std::memcpy(out, myOutput.get() + myBlockPosition, k);
            }
        }
        myBlockPosition += k;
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
    // A block can run on into the next member, so the length ends the read; myPosition never
    // passes myLength, so the subtraction cannot wrap.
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
        // Computed before open() sets myPosition to 0: at position 5000 a relative -1000 gives
        // 4000, read from the start.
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
