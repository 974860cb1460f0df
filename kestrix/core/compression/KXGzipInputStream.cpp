/*
 * Turns gzip data into its decompressed content, one member after another. open() parses the first
 * header and creates an inflater; read() drains that inflater, and when it delivers less than
 * asked, finishMember() checks the trailer and either starts the next member or ends the content.
 * All steps share the base stream's position, so each must leave it exactly where the next begins.
 * A non-null inflater also marks the stream as open.
 */
#include "KXGzipInputStream.h"

#include "KXBufferedInputStream.h"
#include "KXForwardSeek.h"
#include "KXInflater.h"

namespace {

const unsigned char GZIP_ID1 = 0x1F;
const unsigned char GZIP_ID2 = 0x8B;
const unsigned char METHOD_DEFLATE = 8;

const int FLAG_HCRC = 2;
const int FLAG_EXTRA = 4;
const int FLAG_NAME = 8;
const int FLAG_COMMENT = 16;

const std::size_t TRAILER_SIZE = 8;

// One byte, or -1 at the end of the data.
int readByte(KXInputStream &stream) {
    unsigned char byte = 0;
    // The byte is unsigned, so 0xFF comes back as 255 and cannot be mistaken for the -1 of the
    // end.
    return stream.read(reinterpret_cast<char *>(&byte), 1) == 1 ? byte : -1;
}

// Passes a zero-terminated field; a field cut short by the end of the data
// ends there.
void skipZeroTerminated(KXInputStream &stream) {
    int byte;
    do {
        byte = readByte(stream);
    } while (byte > 0);
}

std::uint32_t littleEndian32(const unsigned char *bytes) {
    // The lowest byte comes first: 78 56 34 12 gives 0x12345678. Widening before the shift keeps a
    // high top byte out of the sign bit of an int.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

KXGzipInputStream::KXGzipInputStream(const KXSharedPtr<KXInputStream> &base)
    : myBaseStream(new KXBufferedInputStream(base)) {}

KXGzipInputStream::~KXGzipInputStream() {
    close();
}

bool KXGzipInputStream::open() {
    close();
    if (!myBaseStream->open()) {
        return false;
    }
    myFileSize = myBaseStream->openedSize();
    myPosition = 0;
    myIsAtEnd = false;
    myHasErrors = false;
    if (!startMember()) {
        myInflater.reset();
        // close() does nothing without an inflater, so a failed start has to close the base here.
        myBaseStream->close();
        return false;
    }
    return true;
}

bool KXGzipInputStream::startMember() {
    // The tests run left to right and stop at the first mismatch, so the bytes are taken in file
    // order; the -1 of ended data matches none of them.
    if (readByte(*myBaseStream) != GZIP_ID1 || readByte(*myBaseStream) != GZIP_ID2 ||
        readByte(*myBaseStream) != METHOD_DEFLATE) {
        return false;
    }
    const int flags = readByte(*myBaseStream);
    // Modification time, extra flags, operating system.
    myBaseStream->seek(6, false);
    // At the end of the data flags is -1, which has every bit set; the test for a positive value
    // keeps that from announcing all the optional fields. The fields are passed in the order they
    // are stored, since none has a fixed position.
    if (flags > 0 && (flags & FLAG_EXTRA) != 0) {
        const int low = readByte(*myBaseStream);
        const int high = readByte(*myBaseStream);
        if (low >= 0 && high >= 0) {
            // The length is little-endian: low 5 and high 1 skip 261 bytes.
            myBaseStream->seek(low | high << 8, false);
        }
    }
    if (flags > 0 && (flags & FLAG_NAME) != 0) {
        skipZeroTerminated(*myBaseStream);
    }
    if (flags > 0 && (flags & FLAG_COMMENT) != 0) {
        skipZeroTerminated(*myBaseStream);
    }
    if (flags > 0 && (flags & FLAG_HCRC) != 0) {
        myBaseStream->seek(2, false);
    }

    // The deflate data may take everything up to the trailer; when the size
    // of the base is not known, the deflate data's own end mark ends it.
    std::uint32_t compressedLength = KXInflater::NO_LIMIT;
    const std::size_t headerEnd = myBaseStream->offset();
    if (myFileSize > 0) {
        // With a size of 100 and a header ending at 10, the limit is 82. If fewer than 8 bytes
        // follow the header, all of them go to the inflater, which then reports the missing end.
        // When more members follow, the limit spans them too, and the end mark stops the inflater
        // earlier.
        compressedLength = myFileSize >= headerEnd + TRAILER_SIZE
                               ? static_cast<std::uint32_t>(myFileSize - headerEnd - TRAILER_SIZE)
                           : myFileSize > headerEnd
                               ? static_cast<std::uint32_t>(myFileSize - headerEnd)
                               : 0;
    }
    // Each member gets a fresh inflater, because the CRC and length in its trailer count from that
    // member's start.
    myInflater = new KXInflater(compressedLength);
    return true;
}

bool KXGzipInputStream::finishMember() {
    // The inflater stopped without its end mark, so the base does not stand on a trailer and
    // nothing after it can be trusted to be one.
    if (!myInflater->isFinished()) {
        myHasErrors = true;
        return false;
    }
    unsigned char trailer[TRAILER_SIZE];
    // The read must come first, as it fills the bytes compared after it. It finds the trailer
    // because the inflater gave back what it had read past the deflate data. Both lengths are
    // modulo 2^32, so larger members still match.
    if (myBaseStream->read(reinterpret_cast<char *>(trailer), TRAILER_SIZE) != TRAILER_SIZE ||
        littleEndian32(trailer) != myInflater->crc32() ||
        littleEndian32(trailer + 4) != myInflater->producedSize()) {
        myHasErrors = true;
        return false;
    }

    // Another member follows only when the next bytes start one; anything
    // else after a complete member is ignored.
    const std::size_t memberEnd = myBaseStream->offset();
    if (myFileSize > 0 && memberEnd >= myFileSize) {
        return false;
    }
    const int first = readByte(*myBaseStream);
    if (first < 0) {
        return false;
    }
    const int second = readByte(*myBaseStream);
    if (first != GZIP_ID1 || second != GZIP_ID2) {
        return false;
    }
    // Back to the first identification byte, since startMember() reads the whole header itself.
    myBaseStream->seek(static_cast<int>(memberEnd), true);
    if (!startMember()) {
        // The identification bytes matched, so a header that fails now is a damaged member and not
        // ignorable trailing data.
        myHasErrors = true;
        return false;
    }
    return true;
}

std::size_t KXGzipInputStream::read(char *buffer, std::size_t maxSize) {
    if (myInflater.isNull()) {
        return 0;
    }
    std::size_t delivered = 0;
    while (delivered < maxSize && !myIsAtEnd) {
        const std::size_t wanted = maxSize - delivered;
        const std::size_t n = myInflater->decompress(
            *myBaseStream, buffer == nullptr ? nullptr : buffer + delivered, wanted);
        delivered += n;
        // A read that ends exactly with a member leaves its trailer unchecked: for 10 bytes of
        // content, read(10) returns 10, and only the next read gets 0 from the inflater and
        // checks. Errors are therefore certain only after a short read.
        if (n < wanted && !finishMember()) {
            myIsAtEnd = true;
        }
    }
    myPosition += delivered;
    return delivered;
}

void KXGzipInputStream::close() {
    if (!myInflater.isNull()) {
        myInflater.reset();
        myBaseStream->close();
    }
}

void KXGzipInputStream::seek(int offset, bool absoluteOffset) {
    KXForwardSeek::seek(*this, myPosition, offset, absoluteOffset);
}

std::size_t KXGzipInputStream::offset() const {
    return myPosition;
}

std::size_t KXGzipInputStream::openedSize() const {
    return 0;
}

bool KXGzipInputStream::hasErrors() const {
    // myHasErrors outlasts close(), which drops the inflater and its own error state; the next
    // open() that reaches the header clears it.
    return myHasErrors || (!myInflater.isNull() && myInflater->hasErrors()) ||
           KXCheckedInputStream::streamHasErrors(*myBaseStream);
}
