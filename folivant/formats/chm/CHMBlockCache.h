#ifndef CHMBLOCKCACHE_H
#define CHMBLOCKCACHE_H

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "CHMSection.h"

class KXInputStream;
class LZXDecoder;

// The decoder of one compressed section, kept between the member streams
// that read it. A book's pages are read in order, and the next page mostly
// starts in the block where the last one ended or just after it: going on
// from there, instead of decoding again from the reset point before the
// page, spares decoding most blocks twice. The member streams of the
// loading thread and of the pictures shown meanwhile share it: one at a
// time.
class CHMBlockCache {
public:
    static const std::uint32_t BlockSize = 32768;

    explicit CHMBlockCache(const CHMSection &section);
    ~CHMBlockCache();
    CHMBlockCache(const CHMBlockCache &) = delete;
    CHMBlockCache &operator=(const CHMBlockCache &) = delete;

    const CHMSection &section() const { return mySection; }
    // The decoded size of the block, 0 past the table.
    std::size_t blockSize(std::uint32_t index) const;

    // Copies n bytes of the decoded block from byte `from` on into out
    // (none when null), straight from the decoder's window, decoding the
    // block first (reading the file stream) unless the decoder holds it
    // still. False for a block that cannot be decoded: it and the later
    // blocks of its reset interval are damaged.
    bool readBlock(KXInputStream &file, std::uint32_t index, std::size_t from, unsigned char *out,
                   std::size_t n);
    // The same while the decoder holds the block still; false, decoding
    // nothing, once another block took its place.
    bool readHeldBlock(std::uint32_t index, std::size_t from, unsigned char *out, std::size_t n);
    // Copies the whole decoded block into out (room for BlockSize bytes);
    // its size, 0 for a block that cannot be decoded.
    std::size_t copyBlock(KXInputStream &file, std::uint32_t index, unsigned char *out);
    // Frees the decoder and its window until the next block is asked for.
    void release();

private:
    // Makes the decoder hold the block; the lock is held.
    bool holdBlock(KXInputStream &file, std::uint32_t index);
    bool copyHeld(std::uint32_t index, std::size_t from, unsigned char *out, std::size_t n) const;
    bool decodeNextBlock(KXInputStream &file);
    // The compressed bytes of the section from start to end, read ahead
    // with the blocks after them; null when the section's content is
    // larger than the file offsets reach.
    const unsigned char *compressedBytes(KXInputStream &file, std::uint32_t start,
                                         std::uint32_t end);

    const CHMSection mySection;
    std::mutex myLock;
    std::unique_ptr<LZXDecoder> myDecoder;
    // The block the decoder goes on with; past the table when its state is
    // unknown and it must start again at a reset point.
    std::uint32_t myNextBlock;
    // The block decoded last, its bytes kept by the decoder; past the
    // table when none.
    std::uint32_t myLastBlock;
    std::size_t myLastSize = 0;
    const unsigned char *myLastBytes = nullptr;
    // Compressed bytes of the section from myReadStart on: blocks are read
    // a run at a time, not with a seek and a few small reads each. Bytes the
    // file does not hold read as zeros.
    std::vector<unsigned char> myCompressed;
    std::uint32_t myReadStart = 0;
    std::uint32_t myReadEnd = 0;
};

#endif // CHMBLOCKCACHE_H
