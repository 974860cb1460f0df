#ifndef PDBSTREAM_H
#define PDBSTREAM_H

#include <cstdint>

#include "KXInputStream.h"
#include "KXSharedPtr.h"
#include "PdbHeader.h"

class KXFile;

// The decoded records of a Palm database as one continuous stream; a format
// decodes one record at a time into the buffer through fillBuffer.
class PdbStream : public KXInputStream {
public:
    explicit PdbStream(const KXFile &file);
    // Over an already made stream of the database (memory, archive member).
    explicit PdbStream(KXSharedPtr<KXInputStream> base);
    ~PdbStream() override;

    bool open() override;
    std::size_t read(char *buffer, std::size_t maxSize) override;
    void close() override;
    void seek(int offset, bool absoluteOffset) override;
    std::size_t offset() const override;
    std::size_t openedSize() const override;

    const PdbHeader &pdbHeader() const { return header; }
    // The decoded text met the engine's bound with more of it left: what
    // was delivered is only its beginning. It stays set for the stream.
    bool isTextCut() const { return myTextCut; }
    // The start of record index; past the list, the end of the file.
    std::uint32_t recordOffset(std::size_t index) const;

protected:
    // Makes at least one undelivered byte available; false at the end of the
    // text or on a decoding failure.
    virtual bool fillBuffer() = 0;
    // Moves baseStream to skip bytes into record index and gives what is
    // left of the record from there. Records are read strictly forwards:
    // false, and no move, for a place behind the position or past the
    // record's end.
    bool seekIntoRecord(std::size_t index, std::uint32_t skip, std::uint32_t &left);

    KXSharedPtr<KXInputStream> baseStream;
    std::uint32_t myOffset = 0;
    PdbHeader header;
    char *buffer = nullptr;
    std::uint16_t bufferLength = 0;
    std::uint16_t bufferOffset = 0;

private:
    bool myTextCut = false;
};

#endif // PDBSTREAM_H
