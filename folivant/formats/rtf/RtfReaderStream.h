#ifndef RTFREADERSTREAM_H
#define RTFREADERSTREAM_H

#include <cstdint>
#include <string>

#include "KXInputStream.h"

// The text of an RTF document as a stream: opening it parses the document
// (a description pass, at most its first 64 KB) and keeps up to the size
// limit of its text, which reads then deliver.
class RtfReaderStream : public KXInputStream {
public:
    RtfReaderStream(const std::string &filePath, std::uint32_t sizeLimit);
    ~RtfReaderStream() override;

    // Always true: a document that cannot be read gives an empty stream.
    bool open() override;
    std::size_t read(char *target, std::size_t maxLength) override;
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

private:
    const std::string filePath;
    char *buffer = nullptr;
    std::uint32_t size;
    std::uint32_t position = 0;
};

#endif // RTFREADERSTREAM_H
