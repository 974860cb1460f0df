#ifndef PALMDOCLIKESTREAM_H
#define PALMDOCLIKESTREAM_H

#include <cstdint>
#include <string>

#include "PdbStream.h"

// A Palm database whose zero record describes text records decoded one by
// one into a buffer of the record size.
class PalmDocLikeStream : public PdbStream {
public:
    enum ErrorCode { None = 0, Unknown = 1, UnsupportedCompression = 2, Encrypted = 3 };

    explicit PalmDocLikeStream(const KXFile &file);
    explicit PalmDocLikeStream(KXSharedPtr<KXInputStream> base);
    ~PalmDocLikeStream() override;

    bool open() override;
    ErrorCode errorCode() const { return myErrorCode; }
    // The user's message for the outcome of the last open.
    const std::string &error() const;

protected:
    bool fillBuffer() override;
    // Decodes record recordIndex into buffer, at most maxRecordSize bytes.
    virtual bool processRecord() = 0;
    // Reads record 0 from baseStream's position; sets maxRecordSize and
    // maxRecordIndex, or the error code when it returns false.
    virtual bool processZeroRecord() = 0;
    // Moves baseStream to the start of record recordIndex and gives the
    // record's size. Records are read strictly forwards: false for a record
    // behind the position or one that ends before it starts.
    bool seekToCurrentRecord(std::uint16_t &size);

    std::uint16_t maxRecordSize = 0;
    std::uint32_t recordIndex = 0;
    std::uint32_t maxRecordIndex = 0;
    ErrorCode myErrorCode = None;
};

#endif // PALMDOCLIKESTREAM_H
