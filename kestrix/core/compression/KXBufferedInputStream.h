#ifndef KXBUFFEREDINPUTSTREAM_H
#define KXBUFFEREDINPUTSTREAM_H

#include <cstddef>
#include <memory>

#include "KXCheckedInputStream.h"
#include "KXSharedPtr.h"

// A view of a shared stream with a read position of its own, like
// KXInputStreamDecorator, that reads the base in blocks: small reads and
// short moves inside the block in hand cost nothing, and moves are made on
// the base only when a new block is needed. The archive walks read many
// headers of a few dozen bytes each through one; so does the inflater when
// it gives back what it read past the end of deflated data, which would
// otherwise make a compressed base decompress again from its start.
class KXBufferedInputStream : public KXCheckedInputStream {
public:
    explicit KXBufferedInputStream(const KXSharedPtr<KXInputStream> &base,
                                   std::size_t blockSize = 32768);

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    // Closes the base.
    void close() override;
    // Moves only the position; the base follows on the next read.
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

    bool hasErrors() const override;

private:
    // Reads the block that starts at the position.
    void fill();

    KXSharedPtr<KXInputStream> myBaseStream;
    const std::size_t myBlockSize;
    std::unique_ptr<char[]> myBlock;
    std::size_t myBlockLength = 0;
    // Position of the block's first byte in the base.
    std::size_t myBlockStart = 0;
    std::size_t myPosition = 0;
};

#endif // KXBUFFEREDINPUTSTREAM_H
