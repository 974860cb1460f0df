#include "KXZipInputStream.h"

#include <algorithm>

#include <zlib.h>

#include "KXBufferedInputStream.h"
#include "KXForwardSeek.h"
#include "KXInflater.h"
#include "KXInputLimits.h"
#include "KXZipHeader.h"

KXZipInputStream::KXZipInputStream(const KXSharedPtr<KXInputStream> &archiveStream,
                                   const std::string &entryName)
    : myArchiveStream(archiveStream), myBaseStream(new KXBufferedInputStream(archiveStream)),
      myEntryName(entryName) {}

KXZipInputStream::~KXZipInputStream() {
    close();
}

bool KXZipInputStream::open() {
    close();
    myHasErrors = false;
    myIsChecked = false;
    // The walk is kept on the archive's own stream, shared by every member.
    myInfo = KXZipEntryCache::cache(myArchiveStream)->info(myEntryName);
    if (!myBaseStream->open()) {
        return false;
    }
    myIsOpen = true;
    if (myInfo.dataOffset < 0) {
        close();
        return false;
    }
    if (myInfo.compressionMethod == KXZipHeader::METHOD_STORED) {
        myIsDeflated = false;
    } else if (myInfo.compressionMethod == KXZipHeader::METHOD_DEFLATED) {
        myIsDeflated = true;
    } else {
        close();
        return false;
    }
    myBaseStream->seek(static_cast<int>(myInfo.dataOffset), true);
    // What can be read of a damaged entry is delivered, but it is not all.
    myHasErrors = myInfo.isDamaged;
    myUncompressedSize = myInfo.uncompressedSize;
    if (myIsDeflated) {
        // A compressed size of 0 leaves the end to the deflate data itself.
        myInflater = new KXInflater(myInfo.compressedSize == 0 ? KXInflater::NO_LIMIT
                                                               : myInfo.compressedSize);
        myInflater->setCrcWanted(myCheckValuesWanted);
    } else {
        // The walk found the true size of every stored entry, so an empty
        // one reads as empty, not as the bytes after it.
        myAvailable = myInfo.compressedSize;
        myStoredCrc = static_cast<std::uint32_t>(::crc32(0L, Z_NULL, 0));
        myStoredCrcIsValid = myCheckValuesWanted;
    }
    myPosition = 0;
    return true;
}

void KXZipInputStream::checkCrc(std::uint32_t crc, std::uint32_t size) {
    if (myIsChecked) {
        return;
    }
    myIsChecked = true;
    if ((myCheckValuesWanted && myInfo.crcIsKnown && crc != myInfo.crc32) ||
        size != myUncompressedSize) {
        myHasErrors = true;
    }
}

std::size_t KXZipInputStream::readStored(char *buffer, std::size_t maxSize) {
    const std::size_t wanted = std::min<std::size_t>(myAvailable, maxSize);
    const std::size_t n = wanted == 0 ? 0 : myBaseStream->read(buffer, wanted);
    myAvailable -= static_cast<std::uint32_t>(n);
    if (n < wanted) {
        // The archive ends inside the entry's data.
        myHasErrors = true;
        myAvailable = 0;
        return n;
    }
    if (buffer == nullptr) {
        myStoredCrcIsValid = false;
    } else if (myStoredCrcIsValid && n > 0) {
        myStoredCrc = static_cast<std::uint32_t>(
            ::crc32(myStoredCrc, reinterpret_cast<const Bytef *>(buffer), static_cast<uInt>(n)));
    }
    if (myAvailable == 0 && myStoredCrcIsValid) {
        checkCrc(myStoredCrc, myUncompressedSize);
    }
    return n;
}

std::size_t KXZipInputStream::readDeflated(char *buffer, std::size_t maxSize) {
    const std::size_t n = myInflater->decompress(*myBaseStream, buffer, maxSize);
    if (n < maxSize) {
        if (myInflater->hasErrors()) {
            myHasErrors = true;
        } else {
            checkCrc(myInflater->crc32(), myInflater->producedSize());
        }
    }
    return n;
}

std::size_t KXZipInputStream::read(char *buffer, std::size_t maxSize) {
    // A member larger than any book the engine reads (a zip bomb, a lying
    // header) is read up to that bound and counts as damaged beyond it.
    if (myPosition >= KXInputLimits::MaxMemberSize) {
        if (maxSize > 0 && (myIsDeflated || myUncompressedSize > KXInputLimits::MaxMemberSize)) {
            myHasErrors = true;
        }
        return 0;
    }
    maxSize = std::min(maxSize, KXInputLimits::MaxMemberSize - myPosition);
    std::size_t n = 0;
    if (myIsDeflated) {
        if (!myInflater.isNull()) {
            n = readDeflated(buffer, maxSize);
        }
    } else {
        n = readStored(buffer, maxSize);
    }
    myPosition += n;
    return n;
}

void KXZipInputStream::close() {
    myInflater.reset();
    myAvailable = 0;
    if (myIsOpen) {
        myIsOpen = false;
        myBaseStream->close();
    }
}

void KXZipInputStream::seek(int offset, bool absoluteOffset) {
    KXForwardSeek::seek(*this, myPosition, offset, absoluteOffset);
}

std::size_t KXZipInputStream::offset() const {
    return myPosition;
}

std::size_t KXZipInputStream::openedSize() const {
    return myUncompressedSize;
}

bool KXZipInputStream::hasErrors() const {
    return myHasErrors || KXCheckedInputStream::streamHasErrors(*myBaseStream);
}
