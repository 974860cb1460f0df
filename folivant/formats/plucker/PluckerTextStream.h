#ifndef PLUCKERTEXTSTREAM_H
#define PLUCKERTEXTSTREAM_H

#include <cstdint>

#include "PdbStream.h"

// The plain text of a Plucker book's text records, function codes left
// out: what the encoding and language step samples. Nothing else reads it.
class PluckerTextStream : public PdbStream {
public:
    explicit PluckerTextStream(const KXFile &file);
    explicit PluckerTextStream(KXSharedPtr<KXInputStream> base);
    ~PluckerTextStream() override;

    bool open() override;
    void close() override;

protected:
    bool fillBuffer() override;

private:
    void processRecord(std::uint32_t recordSize);
    void processTextParagraph(const unsigned char *start, const unsigned char *end);

    std::uint16_t compressionVersion = 0;
    unsigned char *recordText = nullptr;
    std::uint32_t recordIndex = 0;
};

#endif // PLUCKERTEXTSTREAM_H
