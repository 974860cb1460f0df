/*
 * Gives each reader of a shared stream its own position. Every read or seek places the base by an
 * absolute offset and then stores where the base ended up, so moves made by other views in between
 * do no harm. Opening and closing act on the shared base itself, and so affect all its views.
 */
#include "KXInputStreamDecorator.h"

#include <algorithm>
#include <climits>

KXInputStreamDecorator::KXInputStreamDecorator(const KXSharedPtr<KXInputStream> &base)
    : myBaseStream(base) {}

KXInputStreamDecorator::~KXInputStreamDecorator() = default;

bool KXInputStreamDecorator::open() {
    const bool result = myBaseStream->open();
    myPosition = myBaseStream->offset();
    return result;
}

std::size_t KXInputStreamDecorator::read(char *buffer, std::size_t maxSize) {
    myBaseStream->seek(static_cast<int>(myPosition), true);
    const std::size_t result = myBaseStream->read(buffer, maxSize);
    // Asking the base, rather than adding maxSize, keeps the position right after a short read.
    myPosition = myBaseStream->offset();
    return result;
}

void KXInputStreamDecorator::close() {
    myBaseStream->close();
}

void KXInputStreamDecorator::seek(int offset, bool absoluteOffset) {
    if (absoluteOffset) {
        myBaseStream->seek(offset, true);
    } else {
        // Positions are signed 32-bit values; a move beyond them stops at
        // the largest one.
        const long long target = static_cast<long long>(myPosition) + offset;
        // The sum is made in 64 bits so it cannot overflow: 2147483000 plus 1000 becomes
        // 2147483647.
        myBaseStream->seek(static_cast<int>(std::min<long long>(target, INT_MAX)), true);
    }
    myPosition = myBaseStream->offset();
}

std::size_t KXInputStreamDecorator::offset() const {
    return myPosition;
}

std::size_t KXInputStreamDecorator::openedSize() const {
    return myBaseStream->openedSize();
}

bool KXInputStreamDecorator::hasErrors() const {
    return KXCheckedInputStream::streamHasErrors(*myBaseStream);
}
