#include "KXInflater.h"

#include <algorithm>
#include <cstring>

#include "KXInputStream.h"

KXInflater::KXInflater(std::uint32_t available)
    : myAvailable(available), myInBuffer(new char[IN_BUFFER_SIZE]),
      myOutBuffer(new char[OUT_BUFFER_SIZE]) {
    std::memset(&myZStream, 0, sizeof(myZStream));
    myIsInitialized = inflateInit2(&myZStream, -MAX_WBITS) == Z_OK;
    myHasErrors = !myIsInitialized;
    myCrc = static_cast<std::uint32_t>(::crc32(0L, Z_NULL, 0));
}

KXInflater::~KXInflater() {
    if (myIsInitialized) {
        inflateEnd(&myZStream);
    }
    delete[] myInBuffer;
    delete[] myOutBuffer;
}

bool KXInflater::inflateMore(KXInputStream &stream, char *out, std::size_t size) {
    if (myIsFinished || myHasErrors) {
        return false;
    }
    if (myZStream.avail_in == 0 && !myOutputWasFull) {
        if (myAvailable == 0) {
            // The input is over and zlib has given all it could: the deflate
            // data was cut short.
            myHasErrors = true;
            return false;
        }
        const std::size_t piece = std::min<std::size_t>(myAvailable, IN_BUFFER_SIZE);
        const std::size_t n = stream.read(myInBuffer, piece);
        if (n == piece) {
            if (myAvailable != NO_LIMIT) {
                myAvailable -= static_cast<std::uint32_t>(n);
            }
        } else {
            // A short read ends the input.
            myAvailable = 0;
        }
        if (n == 0) {
            myHasErrors = true;
            return false;
        }
        myZStream.next_in = reinterpret_cast<Bytef *>(myInBuffer);
        myZStream.avail_in = static_cast<uInt>(n);
    }

    myZStream.next_out = reinterpret_cast<Bytef *>(out);
    myZStream.avail_out = static_cast<uInt>(size);
    const int code = inflate(&myZStream, Z_SYNC_FLUSH);
    const std::size_t produced = size - myZStream.avail_out;
    myOutputWasFull = myZStream.avail_out == 0;
    myProduced = produced;
    if (produced > 0 && myCrcIsWanted) {
        myCrc = static_cast<std::uint32_t>(
            ::crc32(myCrc, reinterpret_cast<const Bytef *>(out), static_cast<uInt>(produced)));
    }

    if (code == Z_STREAM_END) {
        myIsFinished = true;
        myAvailable = 0;
        myOutputWasFull = false;
        // Give back what was read past the end of the deflate data, so the
        // stream stands on the first byte after it.
        if (myZStream.avail_in > 0) {
            stream.seek(-static_cast<int>(myZStream.avail_in), false);
            myZStream.avail_in = 0;
        }
    } else if (code == Z_BUF_ERROR && myZStream.avail_in == 0) {
        // No progress without more input; not an error by itself.
        myOutputWasFull = false;
    } else if (code != Z_OK) {
        myHasErrors = true;
        myAvailable = 0;
    }
    return true;
}

std::size_t KXInflater::decompress(KXInputStream &stream, char *buffer, std::size_t maxSize) {
    std::size_t delivered = 0;
    while (delivered < maxSize) {
        if (myPendingStart == myPendingEnd) {
            const std::size_t wanted = maxSize - delivered;
            // A read as large as the output buffer takes zlib's output
            // straight: passing it through the buffer would copy every
            // byte once more (a member read whole, a book's chapter or a
            // language's patterns, is read so).
            if (buffer != nullptr && wanted >= OUT_BUFFER_SIZE) {
                if (!inflateMore(stream, buffer + delivered, std::min(wanted, MostDirect))) {
                    break;
                }
                delivered += myProduced;
                continue;
            }
            if (!inflateMore(stream, myOutBuffer, OUT_BUFFER_SIZE)) {
                break;
            }
            myPendingStart = 0;
            myPendingEnd = myProduced;
            continue;
        }
        const std::size_t count = std::min(myPendingEnd - myPendingStart, maxSize - delivered);
        if (buffer != nullptr) {
            std::memcpy(buffer + delivered, myOutBuffer + myPendingStart, count);
        }
        myPendingStart += count;
        delivered += count;
    }
    return delivered;
}
