#include "KXBufferedInputStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

KXBufferedInputStream::KXBufferedInputStream(const KXSharedPtr<KXInputStream> &base,
                                             std::size_t blockSize)
    : myBaseStream(base), myBlockSize(std::max<std::size_t>(blockSize, 1)) {}

bool KXBufferedInputStream::open() {
    const bool result = myBaseStream->open();
    myPosition = myBaseStream->offset();
    myBlockLength = 0;
    myBlockStart = myPosition;
    return result;
}

void KXBufferedInputStream::fill() {
    // Left uninitialised: every member of an archive is read through a view
    // of its own, and clearing a whole block for each cost more than
    // reading a small book's member.
    if (myBlock == nullptr) {
        myBlock.reset(new char[myBlockSize]);
    }
    myBaseStream->seek(static_cast<int>(std::min<std::size_t>(myPosition, INT_MAX)), true);
    myBlockStart = myBaseStream->offset();
    myBlockLength = myBaseStream->read(myBlock.get(), myBlockSize);
}

std::size_t KXBufferedInputStream::read(char *buffer, std::size_t maxSize) {
    std::size_t done = 0;
    while (done < maxSize) {
        if (myPosition < myBlockStart || myPosition >= myBlockStart + myBlockLength) {
            const std::size_t wanted = maxSize - done;
            if (wanted >= myBlockSize) {
                // Large reads go straight to the base.
                myBaseStream->seek(static_cast<int>(std::min<std::size_t>(myPosition, INT_MAX)),
                                   true);
                const std::size_t start = myBaseStream->offset();
                const std::size_t n =
                    myBaseStream->read(buffer == nullptr ? nullptr : buffer + done, wanted);
                myPosition = start + n;
                done += n;
                break;
            }
            fill();
            if (myPosition < myBlockStart || myPosition >= myBlockStart + myBlockLength) {
                // Nothing there: the base ends before the position.
                break;
            }
        }
        const std::size_t inBlock = myPosition - myBlockStart;
        const std::size_t count = std::min(myBlockLength - inBlock, maxSize - done);
        if (buffer != nullptr) {
            std::memcpy(buffer + done, myBlock.get() + inBlock, count);
        }
        myPosition += count;
        done += count;
    }
    return done;
}

void KXBufferedInputStream::close() {
    myBaseStream->close();
}

void KXBufferedInputStream::seek(int offset, bool absoluteOffset) {
    const long long target =
        absoluteOffset ? offset
                       : static_cast<long long>(myPosition) + static_cast<long long>(offset);
    // A position before the start stays where it was, as a file's does.
    if (target >= 0) {
        myPosition = static_cast<std::size_t>(target);
    }
}

std::size_t KXBufferedInputStream::offset() const {
    return myPosition;
}

std::size_t KXBufferedInputStream::openedSize() const {
    return myBaseStream->openedSize();
}

bool KXBufferedInputStream::hasErrors() const {
    return KXCheckedInputStream::streamHasErrors(*myBaseStream);
}
