/*
 * Reads a disk file through one standard I/O handle that the first successful open makes and the
 * destructor closes. A later open only notes a pending rewind, which the next read, skip or seek
 * carries out.
 */
#include "KXUnixFileInputStream.h"

#include <unistd.h>

#include "KXRegularFile.h"

KXUnixFileInputStream::KXUnixFileInputStream(const std::string &path) : myName(path) {}

KXUnixFileInputStream::~KXUnixFileInputStream() {
    if (myFile != nullptr) {
        std::fclose(myFile);
    }
}

bool KXUnixFileInputStream::open() {
    if (myFile != nullptr) {
        myNeedRepositionToStart = true;
        return true;
    }
    const int fd = KXRegularFile::openForReading(myName);
    if (fd < 0) {
        return false;
    }
    // After a successful fdopen the handle owns the descriptor and fclose releases both; only a
    // failed fdopen leaves the descriptor to be closed by hand.
    myFile = ::fdopen(fd, "rb");
    if (myFile == nullptr) {
        ::close(fd);
    }
    return myFile != nullptr;
}

std::size_t KXUnixFileInputStream::read(char *buffer, std::size_t maxSize) {
    if (myFile == nullptr) {
        return 0;
    }
    if (buffer != nullptr) {
        if (myNeedRepositionToStart) {
            std::fseek(myFile, 0, SEEK_SET);
            myNeedRepositionToStart = false;
        }
        return std::fread(buffer, 1, maxSize, myFile);
    }
    // A skip. Seeking past the end succeeds, so the full count is reported.
    const long step = static_cast<long>(maxSize);
    if (myNeedRepositionToStart) {
        myNeedRepositionToStart = false;
        if (std::fseek(myFile, step, SEEK_SET) != 0) {
            return 0;
        }
        return maxSize;
    }
    const long before = std::ftell(myFile);
    if (before < 0 || std::fseek(myFile, step, SEEK_CUR) != 0) {
        return 0;
    }
    const long after = std::ftell(myFile);
    return after < before ? 0 : static_cast<std::size_t>(after - before);
}

void KXUnixFileInputStream::close() {}

void KXUnixFileInputStream::seek(int offset, bool absoluteOffset) {
    if (myFile == nullptr) {
        return;
    }
    // With a rewind pending, the current position counts as 0, whatever the handle says. A
    // relative seek by 10 therefore becomes an absolute seek to 10.
    if (myNeedRepositionToStart) {
        myNeedRepositionToStart = false;
        absoluteOffset = true;
    }
    std::fseek(myFile, offset, absoluteOffset ? SEEK_SET : SEEK_CUR);
}

std::size_t KXUnixFileInputStream::offset() const {
    // While a rewind is pending the handle still stands where its last user left it, so 0 is
    // reported instead of asking ftell.
    if (myFile == nullptr || myNeedRepositionToStart) {
        return 0;
    }
    const long position = std::ftell(myFile);
    return position < 0 ? 0 : static_cast<std::size_t>(position);
}

std::size_t KXUnixFileInputStream::openedSize() const {
    if (myFile == nullptr) {
        return 0;
    }
    // The size is found by moving to the end, so the position is saved first and restored after. A
    // pending rewind stays pending.
    const long position = std::ftell(myFile);
    std::fseek(myFile, 0, SEEK_END);
    const long size = std::ftell(myFile);
    std::fseek(myFile, position < 0 ? 0 : position, SEEK_SET);
    return size < 0 ? 0 : static_cast<std::size_t>(size);
}
