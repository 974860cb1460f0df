/*
 * Serves the decompressed text of an eReader book and, after a switch, the text of one footnote
 * record at a time. processZeroRecord takes the layout from record 0 and collects footnote ids and
 * image positions before it moves on to the text. Text and footnotes share the buffer, its two
 * counters and recordIndex, so switchStreamDestination has to reset them together. processRecord
 * decodes the current record, whichever of the two it belongs to.
 */
#include "EReaderStream.h"

#include <algorithm>
#include <cstring>

#include "KXFile.h"
#include "KXInflater.h"
#include "PalmDocDecompressor.h"
#include "PdbIntegerReaders.h"

namespace {

enum Compression : std::uint16_t { PALMDOC = 2, ZLIB = 10 };

// Record 0 is read up to and including its last value used, at 52.
constexpr std::uint32_t ZeroRecordSize = 54;
constexpr std::size_t ImageHeadSize = 128;
const char PngSignature[] = "\x89PNG";

std::uint16_t valueAt(const unsigned char *record, std::size_t offset) {
    // Big-endian: the bytes 0x01 0x02 give 258.
    return static_cast<std::uint16_t>(record[offset] << 8 | record[offset + 1]);
}

bool isAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

EReaderStream::EReaderStream(const KXFile &file) : PalmDocLikeStream(file) {}

EReaderStream::EReaderStream(KXSharedPtr<KXInputStream> base) : PalmDocLikeStream(base) {}

EReaderStream::~EReaderStream() {
    close();
}

bool EReaderStream::processZeroRecord() {
    // Starts from a clean state, so that nothing from an earlier opening stays in the maps.
    myDestination = TEXT;
    myFootnotes.clear();
    myImages.clear();

    const std::uint32_t recordCount = static_cast<std::uint32_t>(header.recordOffsets.size());
    const std::uint32_t zeroStart = header.recordOffsets[0];
    const std::uint32_t zeroEnd = recordOffset(1);
    if (zeroEnd < zeroStart || zeroEnd - zeroStart < 2) {
        myErrorCode = Unknown;
        return false;
    }
    readUInt16BE(*baseStream, myCompressionVersion);
    // Tested before the known methods, so that such a book is reported as encrypted and not as an
    // unsupported compression.
    if (myCompressionVersion > 255) {
        myErrorCode = Encrypted;
        return false;
    }
    if (myCompressionVersion != PALMDOC && myCompressionVersion != ZLIB) {
        myErrorCode = UnsupportedCompression;
        return false;
    }
    // A shorter record 0 would lend its last values from record 1.
    unsigned char zero[ZeroRecordSize];
    // The compression value has already been read, so go back to make the offsets into zero count
    // from the start of the record.
    baseStream->seek(static_cast<int>(zeroStart), true);
    if (zeroEnd - zeroStart < ZeroRecordSize ||
        baseStream->read(reinterpret_cast<char *>(zero), ZeroRecordSize) != ZeroRecordSize) {
        myErrorCode = Unknown;
        return false;
    }
    myFirstNonTextRecord = valueAt(zero, 12);
    myFootnoteCount = valueAt(zero, 28);
    myFirstImageRecord = valueAt(zero, 40);
    myImageRecordsEnd = valueAt(zero, 44);
    myMetadataRecord = valueAt(zero, 46);
    myFirstFootnoteRecord = valueAt(zero, 48);
    myDataRecordsEnd = valueAt(zero, 52);

    // Text ends before the first non-text record and never past the last record of the file: with
    // 40 as first non-text record and 60 records, the last text record is 39.
    maxRecordIndex = std::min(static_cast<std::uint16_t>(myFirstNonTextRecord - 1),
                              static_cast<std::uint16_t>(recordCount - 1));
    // The largest size that the 16-bit bufferLength can hold.
    maxRecordSize = 65535;

    if (myFootnoteCount != 0) {
        readFootnoteIds();
    }
    if (myImageRecordsEnd != myFirstImageRecord) {
        readImageHeads();
    }
    // Reading the footnote ids and image heads has moved the base stream, so return it to record
    // 1.
    baseStream->seek(static_cast<int>(recordOffset(1)), true);
    return true;
}

bool EReaderStream::readWholeRecord(std::uint32_t index, std::string &bytes) {
    bytes.clear();
    if (index >= header.recordOffsets.size()) {
        return false;
    }
    const std::uint32_t start = recordOffset(index);
    const std::uint32_t end = recordOffset(index + 1);
    // Offsets out of order would make the unsigned length wrap to a huge value.
    if (end < start) {
        return false;
    }
    bytes.resize(std::min<std::uint32_t>(end - start, 65535));
    baseStream->seek(static_cast<int>(start), true);
    // Keeps only the bytes that were really read.
    bytes.resize(baseStream->read(&bytes[0], bytes.size()));
    return true;
}

void EReaderStream::readFootnoteIds() {
    std::string ids;
    if (!readWholeRecord(myFirstFootnoteRecord, ids)) {
        return;
    }
    // Ids name the records after their own, which must exist.
    const std::uint32_t limit = std::min<std::uint32_t>(
        myDataRecordsEnd, static_cast<std::uint32_t>(header.recordOffsets.size()));
    // The ids stand in the order of their records: "fn1\0fn2\0" in record 20 assigns 21 to "fn1"
    // and 22 to "fn2".
    std::uint32_t next = static_cast<std::uint32_t>(myFirstFootnoteRecord) + 1;
    std::size_t position = 0;
    while (position < ids.size() && next < limit) {
        while (position < ids.size() && !isAsciiAlphanumeric(ids[position])) {
            ++position;
        }
        std::size_t end = ids.find('\0', position);
        if (end == std::string::npos) {
            end = ids.size();
        }
        // Empty when only separators were left at the end; such a rest must not use up a record
        // number.
        if (end > position) {
            // A repeated id keeps the later record, and the number still advances, so the ids
            // after it stay matched to their records.
            myFootnotes[ids.substr(position, end - position)] = static_cast<std::uint16_t>(next);
            ++next;
        }
        position = end;
    }
}

void EReaderStream::readImageHeads() {
    const std::uint32_t limit =
        std::min<std::uint32_t>(std::min(myImageRecordsEnd, myDataRecordsEnd),
                                static_cast<std::uint32_t>(header.recordOffsets.size()));
    for (std::uint32_t index = myFirstImageRecord; index < limit; ++index) {
        // The first record without a well-formed head ends the list, and later ones are not looked
        // at.
        if (!readImageHead(index)) {
            break;
        }
    }
}

bool EReaderStream::readImageHead(std::uint32_t index) {
    const std::uint32_t start = recordOffset(index);
    const std::uint32_t end = recordOffset(index + 1);
    if (end < start) {
        return false;
    }
    char head[ImageHeadSize];
    const std::size_t wanted = std::min<std::size_t>(end - start, ImageHeadSize);
    baseStream->seek(static_cast<int>(start), true);
    const std::size_t length = baseStream->read(head, wanted);

    const char *headStart = head;
    const char *headEnd = head + length;
    // The head begins with the type word, a blank and the name, which ends at a zero byte or,
    // without one, at the end of what was read.
    const char *blank = std::find(headStart, headEnd, ' ');
    if (blank == headEnd) {
        return false;
    }
    const char *nameEnd = std::find(blank + 1, headEnd, '\0');
    if (nameEnd == blank + 1) {
        return false;
    }
    // The length of 4 leaves out the literal's terminating zero, which is no part of the
    // signature.
    const char *signature = std::search(headStart, headEnd, PngSignature, PngSignature + 4);
    if (signature == headEnd) {
        // No picture this reader can show: the name stays unknown.
        return true;
    }
    EReaderImageInfo &info = myImages[std::string(blank + 1, nameEnd)];
    // The picture begins at its signature, not at the record: a record from 1000 to 5000 with the
    // signature at 62 gives offset 1062 and size 3938.
    info.offset = start + static_cast<std::uint32_t>(signature - headStart);
    info.size = end - info.offset;
    info.type.assign(headStart, blank);
    return true;
}

bool EReaderStream::switchStreamDestination(StreamDestination destination, const std::string &id) {
    // There is no way back to the text, so it has to be read before the first switch.
    if (destination != FOOTNOTE) {
        return false;
    }
    const auto found = myFootnotes.find(id);
    if (found == myFootnotes.end()) {
        return false;
    }
    myDestination = FOOTNOTE;
    recordIndex = found->second;
    // Lets fillBuffer decode once more. With both counters at 0 the buffer counts as used up, and
    // nothing left from the previous record is served.
    myFootnoteRecordRead = false;
    bufferLength = 0;
    bufferOffset = 0;
    return true;
}

bool EReaderStream::fillBuffer() {
    if (myDestination == TEXT) {
        return PalmDocLikeStream::fillBuffer();
    }
    if (buffer == nullptr) {
        return false;
    }
    // A footnote is its one record: decoding it again would never end when
    // it decodes to nothing.
    while (bufferOffset == bufferLength) {
        if (myFootnoteRecordRead) {
            return false;
        }
        myFootnoteRecordRead = true;
        if (!processRecord()) {
            return false;
        }
    }
    return true;
}

bool EReaderStream::processRecord() {
    if (recordIndex >= header.recordOffsets.size()) {
        return false;
    }
    std::uint16_t size = 0;
    if (!seekToCurrentRecord(size)) {
        return false;
    }
    std::size_t produced = 0;
    if (myCompressionVersion == PALMDOC) {
        produced = PalmDocDecompressor().decompress(*baseStream, buffer, size, maxRecordSize);
    } else if (size > 2) {
        // Skips the two-byte zlib header, as the inflater is given only the data after it. A
        // record of two bytes or fewer produces nothing but still succeeds, with an empty buffer.
        baseStream->seek(2, false);
        KXInflater inflater(static_cast<std::uint32_t>(size - 2));
        produced = inflater.decompress(*baseStream, buffer, maxRecordSize);
    }
    char *const bufferEnd = buffer + std::min<std::size_t>(produced, maxRecordSize);
    // Drops zero bytes by moving the others together: "a\0b" becomes "ab" with length 2. The cast
    // loses nothing, as the length is at most maxRecordSize.
    bufferLength = static_cast<std::uint16_t>(std::remove(buffer, bufferEnd, '\0') - buffer);
    bufferOffset = 0;
    return true;
}
