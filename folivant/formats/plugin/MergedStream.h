#ifndef MERGEDSTREAM_H
#define MERGEDSTREAM_H

#include <cstddef>
#include <cstdint>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

// A sequence of part streams read as one text, with a line feed after
// every part (the last included), so that no two parts run into one line.
// A subclass hands out the parts; the merged stream reads forwards only.
// It may end after a given number of bytes: what a reader looks at only.
class MergedStream : public KXInputStream {
public:
    explicit MergedStream(std::size_t limit = static_cast<std::size_t>(-1));
    ~MergedStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    // Leaves the part streams as they are: the subclass owns them.
    void close() override;
    // Backwards means reading again from the first part.
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    // Unknown until every part was read: 0.
    std::size_t openedSize() const override;

protected:
    // The next part, not yet opened; empty after the last.
    virtual KXSharedPtr<KXInputStream> nextStream() = 0;
    // Makes the next nextStream give the first part again.
    virtual void resetStreams() = 0;
    // The bytes the merged stream gives from here on, before its end: a
    // part need not make more of its text than this.
    std::size_t room() const { return myLimit - myOffset; }

private:
    KXSharedPtr<KXInputStream> currentStream;
    const std::size_t myLimit;
    std::size_t myOffset = 0;
};

#endif // MERGEDSTREAM_H
