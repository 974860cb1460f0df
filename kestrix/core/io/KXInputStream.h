#ifndef KXINPUTSTREAM_H
#define KXINPUTSTREAM_H

#include <cstdint>
#include <string>

#include "KXUserData.h"

// The engine's byte source. Calling order: open, reads and seeks, close; a
// stream may be opened again at any time and then starts at 0. Before a
// successful open, reads give 0 bytes and offset and openedSize give 0.
class KXInputStream : public KXUserDataHolder {
public:
    ~KXInputStream() override = default;

    // Prepares reading from position 0; false when the content cannot be read.
    virtual bool open() = 0;
    // Copies up to maxSize bytes and advances; a null buffer skips instead.
    // Returns what was read or skipped.
    virtual std::size_t read(char *buffer, std::size_t maxSize) = 0;
    virtual void close() = 0;
    // From the start when absolute, else by offset from the current position.
    virtual void seek(int offset, bool absoluteOffset) = 0;
    virtual std::size_t offset() const = 0;
    // The size of the whole content, 0 when the stream cannot tell.
    virtual std::size_t openedSize() const = 0;
};

#endif // KXINPUTSTREAM_H
