#include "KXTarInputStream.h"

#include <algorithm>

#include "KXBufferedInputStream.h"
#include "KXTarHeaderCache.h"

KXTarInputStream::KXTarInputStream(const KXSharedPtr<KXInputStream> &archiveStream,
                                   const std::string &entryName)
    : myArchiveStream(archiveStream), myBaseStream(new KXBufferedInputStream(archiveStream)),
      myEntryName(entryName) {}

KXTarInputStream::~KXTarInputStream() {
    close();
}

bool KXTarInputStream::open() {
    close();
    myHasErrors = false;
    // The walk is kept on the archive's own stream, shared by every member.
    const KXTarHeader header = KXTarHeaderCache::cache(myArchiveStream)->header(myEntryName);
    if (header.name.empty()) {
        return false;
    }
    if (!myBaseStream->open()) {
        return false;
    }
    myIsOpen = true;
    myPosition = 0;
    mySize = header.size;
    myBaseStream->seek(static_cast<int>(header.dataOffset), true);
    return true;
}

std::size_t KXTarInputStream::read(char *buffer, std::size_t maxSize) {
    if (!myIsOpen || myPosition >= mySize) {
        return 0;
    }
    const std::size_t wanted =
        std::min<std::size_t>(static_cast<std::size_t>(mySize - myPosition), maxSize);
    const std::size_t n = myBaseStream->read(buffer, wanted);
    if (n < wanted) {
        // The archive ends inside the member's data.
        myHasErrors = true;
    }
    myPosition += n;
    return n;
}

void KXTarInputStream::close() {
    if (myIsOpen) {
        myIsOpen = false;
        myBaseStream->close();
    }
}

void KXTarInputStream::seek(int offset, bool absoluteOffset) {
    long long distance = offset;
    if (absoluteOffset) {
        distance -= myPosition;
    }
    distance = std::max(distance, -myPosition);
    myBaseStream->seek(static_cast<int>(distance), false);
    myPosition += distance;
}

std::size_t KXTarInputStream::offset() const {
    return static_cast<std::size_t>(myPosition);
}

std::size_t KXTarInputStream::openedSize() const {
    return mySize;
}

bool KXTarInputStream::hasErrors() const {
    return myHasErrors || KXCheckedInputStream::streamHasErrors(*myBaseStream);
}
