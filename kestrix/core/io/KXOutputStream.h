#ifndef KXOUTPUTSTREAM_H
#define KXOUTPUTSTREAM_H

#include <cstddef>
#include <string>

// The engine's byte sink. open starts a new content for the target; close
// commits it. A failed write, flush or commit makes close return false and
// leaves the old target as it was.
class KXOutputStream {
public:
    virtual ~KXOutputStream() = default;

    virtual bool open() = 0;
    virtual void write(const char *data, std::size_t length) = 0;
    virtual void write(const std::string &str) = 0;
    // True when the whole content reached its target.
    virtual bool close() = 0;
};

#endif // KXOUTPUTSTREAM_H
