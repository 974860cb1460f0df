#ifndef CHMINPUTSTREAM_H
#define CHMINPUTSTREAM_H

#include <cstdint>
#include <memory>

#include "CHMSection.h"
#include "KXInputStream.h"
#include "KXSharedPtr.h"

class CHMBlockCache;

// The bytes of one member of a compressed CHM section, decoded block by
// block through the section's decoder that the members of a book share
// (which decodes from the reset point at or before the member where it
// cannot go on from the block it decoded last), and read from its window.
// A block that fails to decode ends the member until the stream is opened
// again.
class CHMInputStream : public KXInputStream {
public:
    static const std::uint32_t BlockSize = 32768;

    CHMInputStream(KXSharedPtr<KXInputStream> fileStream, KXSharedPtr<CHMBlockCache> section,
                   std::uint32_t offset, std::uint32_t length);
    // With a decoder of its own.
    CHMInputStream(KXSharedPtr<KXInputStream> fileStream, const CHMSection &section,
                   std::uint32_t offset, std::uint32_t length);
    ~CHMInputStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

    bool failed() const { return myFailed; }

private:
    std::size_t readData(char *buffer, std::size_t n);

    KXSharedPtr<KXInputStream> myFileStream;
    KXSharedPtr<CHMBlockCache> mySection;
    const std::uint32_t myFirstBlock;
    std::uint32_t myNextBlock = 0;
    const std::uint32_t mySkip;
    const std::uint32_t myLength;
    std::uint32_t myPosition = 0;
    bool mySkipPending = false;
    bool myFailed = false;
    bool myOpened = false;
    // The block being read, its size and the bytes read of it; they are
    // read from the shared decoder's window while it holds the block.
    std::uint32_t myBlock = 0;
    std::size_t myBlockSize = 0;
    std::size_t myBlockPosition = 0;
    // A copy of the block of its own, made once another member's read took
    // the block's place in the decoder; not cleared: only the bytes
    // decoded into it are read.
    std::unique_ptr<unsigned char[]> myOutput;
    bool myOwnCopy = false;
};

#endif // CHMINPUTSTREAM_H
