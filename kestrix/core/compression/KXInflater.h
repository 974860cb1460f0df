#ifndef KXINFLATER_H
#define KXINFLATER_H

#include <cstddef>
#include <cstdint>

#include <zlib.h>

class KXInputStream;

// Decompresses raw deflate data (no zlib or gzip wrapper) read from a
// stream, in pieces of any size. It stops exactly at the end of the deflate
// data: input read past that end is given back by moving the stream back,
// so the stream then stands on the first byte after the compressed data.
class KXInflater {
public:
    static constexpr std::uint32_t NO_LIMIT = 0xFFFFFFFF;

    // available: how many compressed bytes may be taken from the input
    // (NO_LIMIT: until the deflate data ends or the input does).
    explicit KXInflater(std::uint32_t available);
    KXInflater(const KXInflater &) = delete;
    KXInflater &operator=(const KXInflater &) = delete;
    ~KXInflater();

    // Delivers up to maxSize decompressed bytes into buffer (discards them
    // when buffer is null) and returns their number. stream holds the
    // compressed data at its current position; it is not kept between
    // calls. Fewer than maxSize bytes means that the data has ended: at its
    // end mark (isFinished), or early (hasErrors).
    std::size_t decompress(KXInputStream &stream, char *buffer, std::size_t maxSize);

    // The end of the deflate data was reached.
    bool isFinished() const { return myIsFinished; }
    // The data did not decode, or the input ended before its end mark.
    bool hasErrors() const { return myHasErrors; }
    // CRC-32 and count (modulo 2^32) of every byte decompressed so far,
    // delivered or still waiting.
    // (not meaningful once setCrcWanted(false) was called).
    std::uint32_t crc32() const { return myCrc; }
    // Whether the CRC-32 is computed for the bytes decompressed from now on.
    void setCrcWanted(bool wanted) { myCrcIsWanted = wanted; }
    std::uint32_t producedSize() const { return static_cast<std::uint32_t>(myZStream.total_out); }

private:
    // One step of zlib: takes a piece of input when zlib needs one, and
    // writes up to size bytes of output to out, their number in
    // myProduced. False when nothing more can come.
    bool inflateMore(KXInputStream &stream, char *out, std::size_t size);

    static constexpr std::size_t IN_BUFFER_SIZE = 2048;
    static constexpr std::size_t OUT_BUFFER_SIZE = 32768;
    // zlib counts its output space in 32 bits.
    static constexpr std::size_t MostDirect = 0x7FFFFFFF;

    z_stream myZStream;
    bool myIsInitialized = false;
    std::uint32_t myAvailable;
    char *myInBuffer;
    // The bytes decompressed and not delivered yet are
    // myOutBuffer[myPendingStart, myPendingEnd): delivering them moves the
    // start only, so small reads cost no copying of what is left.
    char *myOutBuffer;
    std::size_t myPendingStart = 0;
    std::size_t myPendingEnd = 0;
    // The bytes the last step of zlib wrote.
    std::size_t myProduced = 0;
    // zlib filled the whole output buffer on its last call, so it may hold
    // more output without further input.
    bool myOutputWasFull = false;
    bool myIsFinished = false;
    bool myHasErrors = false;
    std::uint32_t myCrc = 0;
    bool myCrcIsWanted = true;
};

#endif // KXINFLATER_H
