/*
 * Drives the decoding of a database one record at a time. open has the subclass interpret record 0
 * and then allocates the buffer; after that fillBuffer steps recordIndex forward and has
 * processRecord refill the buffer whenever it is used up. The subclass shares the buffer, its two
 * positions and the record limits with this class.
 */
#include "PalmDocLikeStream.h"

#include "KXResource.h"

PalmDocLikeStream::PalmDocLikeStream(const KXFile &file) : PdbStream(file) {}

PalmDocLikeStream::PalmDocLikeStream(KXSharedPtr<KXInputStream> base) : PdbStream(base) {}

PalmDocLikeStream::~PalmDocLikeStream() {
    close();
}

bool PalmDocLikeStream::open() {
    myErrorCode = None;
    if (!PdbStream::open()) {
        myErrorCode = Unknown;
        return false;
    }
    if (!processZeroRecord()) {
        return false;
    }
    // This must follow processZeroRecord, which sets maxRecordSize.
    buffer = new char[maxRecordSize];
    recordIndex = 0;
    return true;
}

bool PalmDocLikeStream::fillBuffer() {
    if (buffer == nullptr) {
        return false;
    }
    // The loop passes over records that decode to nothing. The index grows before decoding, so
    // text starts at record 1, and maxRecordIndex is itself still read.
    while (bufferOffset == bufferLength) {
        if (recordIndex + 1 > maxRecordIndex) {
            return false;
        }
        ++recordIndex;
        if (!processRecord()) {
            return false;
        }
    }
    return true;
}

bool PalmDocLikeStream::seekToCurrentRecord(std::uint16_t &size) {
    const std::uint32_t start = recordOffset(recordIndex);
    if (baseStream->offset() > start) {
        return false;
    }
    baseStream->seek(static_cast<int>(start), true);
    const std::uint32_t end = recordOffset(recordIndex + 1);
    if (end < start) {
        return false;
    }
    size = static_cast<std::uint16_t>(end - start);
    return true;
}

const std::string &PalmDocLikeStream::error() const {
    static const std::string empty;
    static const KXResource &messages = KXResource::resource("mobipocketPlugin");
    switch (myErrorCode) {
    case Unknown:
        return messages["unknown"].value();
    case UnsupportedCompression:
        return messages["unsupportedCompressionMethod"].value();
    case Encrypted:
        return messages["encryptedFile"].value();
    case None:
        break;
    }
    return empty;
}
