#ifndef KXUNIXFILEINPUTSTREAM_H
#define KXUNIXFILEINPUTSTREAM_H

#include <cstdio>
#include <string>

#include "KXInputStream.h"

// A disk file read through standard I/O. close does not close the file: a
// stream shared through the file names' stream cache is opened again by its
// next user, which then starts at 0 without another fopen. The file is
// closed when the stream dies.
class KXUnixFileInputStream : public KXInputStream {
public:
    explicit KXUnixFileInputStream(const std::string &path);
    ~KXUnixFileInputStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

private:
    std::string myName;
    std::FILE *myFile = nullptr;
    // Set by a repeated open: the next read, skip or seek starts from 0.
    bool myNeedRepositionToStart = false;
};

#endif // KXUNIXFILEINPUTSTREAM_H
