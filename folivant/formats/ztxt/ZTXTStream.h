#ifndef ZTXTSTREAM_H
#define ZTXTSTREAM_H

#include <cstdint>
#include <memory>

#include "PdbStream.h"

class KXInflater;

// The text of a zTXT book: deflate data spread over the records after the
// zero record, each record expanding to the record size. A book made for
// random access restarts the deflate data at every record, so each record
// decodes on its own; any other book is one deflate stream running through
// all its text records.
class ZTXTStream : public PdbStream {
public:
    explicit ZTXTStream(const KXFile &file);
    explicit ZTXTStream(KXSharedPtr<KXInputStream> base);
    ~ZTXTStream() override;

    bool open() override;
    void close() override;

    bool isRandomAccess() const { return randomAccess; }
    std::uint16_t recordSizeOfText() const { return recordSize; }

protected:
    bool fillBuffer() override;

private:
    bool fillFromRecord();
    bool fillFromContinuousStream();

    std::uint32_t maxRecordIndex = 0;
    std::uint16_t recordSize = 0;
    std::uint32_t recordIndex = 0;
    bool randomAccess = true;
    // The one inflater of a book that is not made for random access.
    std::unique_ptr<KXInflater> continuousInflater;
};

#endif // ZTXTSTREAM_H
