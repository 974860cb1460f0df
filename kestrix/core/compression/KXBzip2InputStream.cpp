/*
 * Delivers the decompressed bytes of bzip2 data taken from a base stream. open() prepares the
 * decoder and its buffers, and read() drives decompress(), which feeds input in pieces and goes on
 * through streams that follow one another. Damage or a cut ends the reading and is kept for
 * hasErrors(), while bytes decoded before it are still delivered. The decoder, both buffers and
 * the base are released together by close(), which open() and the destructor also call.
 */
#include "KXBzip2InputStream.h"

#include <algorithm>
#include <cstring>

#include "KXBufferedInputStream.h"
#include "KXForwardSeek.h"

KXBzip2InputStream::KXBzip2InputStream(const KXSharedPtr<KXInputStream> &base)
    : myBaseStream(new KXBufferedInputStream(base)) {
    std::memset(&myBzStream, 0, sizeof(myBzStream));
}

KXBzip2InputStream::~KXBzip2InputStream() {
    close();
}

bool KXBzip2InputStream::open() {
    close();
    std::memset(&myBzStream, 0, sizeof(myBzStream));
    if (BZ2_bzDecompressInit(&myBzStream, 0, 0) != BZ_OK) {
        return false;
    }
    myDecoderIsOpen = true;
    if (!myBaseStream->open()) {
        BZ2_bzDecompressEnd(&myBzStream);
        myDecoderIsOpen = false;
        return false;
    }
    // Counts the compressed bytes still to be asked from the base, not those already waiting in
    // the input buffer.
    myAvailable = myBaseStream->openedSize();
    if (myAvailable == 0) {
        // A base that cannot tell its size is read until it ends.
        myAvailable = static_cast<std::size_t>(-1);
    }
    myInBuffer = new char[BUFFER_SIZE];
    mySkipBuffer = new char[BUFFER_SIZE];
    myPosition = 0;
    myIsAtEnd = false;
    myHasErrors = false;
    myStreamGaveOutput = false;
    myIsFirstStream = true;
    return true;
}

// A bzip2 decoder cannot go on after its stream's end, so it is ended and set up anew in the
// middle of a decompress() call.
bool KXBzip2InputStream::restartDecoder() {
    // Keep the input the old decoder did not use (it starts the next
    // stream) and the output space not filled yet.
    char *nextIn = myBzStream.next_in;
    const unsigned int availIn = myBzStream.avail_in;
    char *nextOut = myBzStream.next_out;
    const unsigned int availOut = myBzStream.avail_out;
    BZ2_bzDecompressEnd(&myBzStream);
    std::memset(&myBzStream, 0, sizeof(myBzStream));
    const bool started = BZ2_bzDecompressInit(&myBzStream, 0, 0) == BZ_OK;
    // Restored even when the start failed, because decompress() works out its result from
    // avail_out.
    myBzStream.next_in = nextIn;
    myBzStream.avail_in = availIn;
    myBzStream.next_out = nextOut;
    myBzStream.avail_out = availOut;
    if (!started) {
        // The old decoder is already ended, so close() must not end it again.
        myDecoderIsOpen = false;
        return false;
    }
    myStreamGaveOutput = false;
    myIsFirstStream = false;
    return true;
}

// Returns fewer than maxSize bytes only when the data is over or damaged; otherwise it loops until
// the output is full.
std::size_t KXBzip2InputStream::decompress(char *buffer, std::size_t maxSize) {
    myBzStream.next_out = buffer;
    myBzStream.avail_out = static_cast<unsigned int>(maxSize);
    while (myBzStream.avail_out > 0 && !myIsAtEnd) {
        bool inputIsOver = false;
        if (myBzStream.avail_in == 0) {
            const std::size_t piece = std::min(myAvailable, BUFFER_SIZE);
            const std::size_t n = piece == 0 ? 0 : myBaseStream->read(myInBuffer, piece);
            // A short read means the base has ended, whatever size it gave, so nothing more is
            // asked from it.
            if (n == piece) {
                myAvailable -= n;
            } else {
                myAvailable = 0;
            }
            myBzStream.next_in = myInBuffer;
            myBzStream.avail_in = static_cast<unsigned int>(n);
            inputIsOver = n == 0;
        }
        const unsigned int spaceBefore = myBzStream.avail_out;
        const int code = BZ2_bzDecompress(&myBzStream);
        // Tells junk after the last stream from damage: a wrong signature is forgiven only in a
        // later stream that has given no output.
        if (myBzStream.avail_out != spaceBefore) {
            myStreamGaveOutput = true;
        }
        if (code == BZ_STREAM_END) {
            // pbzip2 and concatenated files hold several streams.
            if ((myBzStream.avail_in == 0 && myAvailable == 0) || !restartDecoder()) {
                myIsAtEnd = true;
            }
        } else if (code == BZ_DATA_ERROR_MAGIC && !myIsFirstStream && !myStreamGaveOutput) {
            // What follows the last stream is no stream: ignored.
            myIsAtEnd = true;
        } else if (code != BZ_OK) {
            myHasErrors = true;
            myIsAtEnd = true;
        } else if (inputIsOver && myBzStream.avail_out == spaceBefore) {
            // No input left and the decoder has nothing more: the data ends
            // inside a stream.
            if (!myIsFirstStream && !myStreamGaveOutput && myBzStream.total_in_lo32 == 0) {
                // With a base of unknown size, the decoder is restarted before the end can be
                // noticed. A later stream that took in no byte at all is therefore a normal end.
                myIsAtEnd = true;
            } else {
                myHasErrors = true;
                myIsAtEnd = true;
            }
        }
    }
    return maxSize - myBzStream.avail_out;
}

std::size_t KXBzip2InputStream::read(char *buffer, std::size_t maxSize) {
    // The buffers exist only between a successful open() and close(), so a read outside that time
    // gives nothing.
    if (myInBuffer == nullptr) {
        return 0;
    }
    std::size_t delivered = 0;
    if (buffer != nullptr) {
        // The decoder counts its output space in 32 bits.
        delivered = decompress(buffer, std::min<std::size_t>(maxSize, 0x40000000));
    } else {
        // Bzip2 data cannot be skipped without decoding, so a null buffer decodes into a scratch
        // buffer, piece by piece, until the count is reached or the data ends.
        while (delivered < maxSize && !myIsAtEnd) {
            delivered += decompress(mySkipBuffer, std::min(BUFFER_SIZE, maxSize - delivered));
        }
    }
    myPosition += delivered;
    return delivered;
}

void KXBzip2InputStream::close() {
    myBaseStream->close();
    if (myInBuffer != nullptr) {
        delete[] myInBuffer;
        delete[] mySkipBuffer;
        myInBuffer = nullptr;
        mySkipBuffer = nullptr;
    }
    // Tested apart from the buffers, as a failed restart leaves them allocated with no decoder to
    // end.
    if (myDecoderIsOpen) {
        BZ2_bzDecompressEnd(&myBzStream);
        myDecoderIsOpen = false;
    }
}

void KXBzip2InputStream::seek(int offset, bool absoluteOffset) {
    KXForwardSeek::seek(*this, myPosition, offset, absoluteOffset);
}

std::size_t KXBzip2InputStream::offset() const {
    return myPosition;
}

// Bzip2 data does not record its uncompressed size; 0 stands for unknown, as open() reads it from
// its own base.
std::size_t KXBzip2InputStream::openedSize() const {
    return 0;
}

// close() leaves myHasErrors alone, so an error found while decoding stays visible until a later
// open() succeeds.
bool KXBzip2InputStream::hasErrors() const {
    return myHasErrors || KXCheckedInputStream::streamHasErrors(*myBaseStream);
}
