/*
 * Delivers the text of a Plucker database one record at a time. open() takes the compression
 * version from record 0 and allocates two buffers; fillBuffer() then walks the later records until
 * one yields text. Each record is unpacked whole into recordText, and its paragraphs are copied
 * from there to buffer without their function codes. The read position and length in buffer are
 * shared with PdbStream.
 */
#include "PluckerTextStream.h"

#include <cstring>
#include <vector>

#include "KXInflater.h"
#include "PalmDocDecompressor.h"
#include "PdbIntegerReaders.h"

namespace {

// Text sizes are 16-bit, at most 65535, so a record's unpacked text fits in either buffer.
const std::size_t StreamBufferSize = 65536;
const std::uint32_t StreamRecordHeaderSize = 8;
const std::uint32_t StreamParagraphHeaderSize = 4;
const std::uint32_t StreamZlibHeaderSize = 2;

} // namespace

PluckerTextStream::PluckerTextStream(const KXFile &file) : PdbStream(file) {}

PluckerTextStream::PluckerTextStream(KXSharedPtr<KXInputStream> base) : PdbStream(base) {}

PluckerTextStream::~PluckerTextStream() {
    close();
}

bool PluckerTextStream::open() {
    if (!PdbStream::open()) {
        return false;
    }
    compressionVersion = 0;
    const std::uint32_t indexStart = header.recordOffsets[0];
    const std::uint32_t indexEnd = recordOffset(1);
    // An index record too short to hold the version leaves it unknown, so
    // that no compressed text is read with a version taken from elsewhere.
    if (indexEnd >= indexStart && indexEnd - indexStart >= 4) {
        // The version is the second 16-bit value of the record, in bytes 2 and 3; hence the
        // minimum of 4 bytes above.
        baseStream->seek(2, false);
        readUInt16BE(*baseStream, compressionVersion);
    }
    buffer = new char[StreamBufferSize];
    recordText = new unsigned char[StreamBufferSize];
    // fillBuffer() steps forward before it reads, so the first record read for text is record 1.
    recordIndex = 0;
    return true;
}

void PluckerTextStream::close() {
    delete[] recordText;
    // A null recordText makes fillBuffer() refuse to work and lets the destructor run close()
    // again after an explicit call.
    recordText = nullptr;
    PdbStream::close();
}

bool PluckerTextStream::fillBuffer() {
    if (buffer == nullptr || recordText == nullptr) {
        return false;
    }
    // A record without usable text leaves offset and length both 0, so the loop goes on to the
    // next one instead of reporting the end.
    while (bufferOffset == bufferLength) {
        const std::uint32_t next = recordIndex + 1;
        // With 3 offsets, records 1 and 2 are read and 3 ends the stream.
        if (next > header.recordOffsets.size() - 1) {
            return false;
        }
        recordIndex = next;
        std::uint32_t recordSize = 0;
        if (!seekIntoRecord(next, 0, recordSize)) {
            return false;
        }
        processRecord(recordSize);
    }
    return true;
}

void PluckerTextStream::processRecord(std::uint32_t recordSize) {
    bufferLength = 0;
    bufferOffset = 0;
    if (recordSize < StreamRecordHeaderSize) {
        return;
    }
    KXInputStream &stream = *baseStream;
    stream.seek(2, false);
    std::uint16_t paragraphCount = 0;
    std::uint16_t textSize = 0;
    readUInt16BE(stream, paragraphCount);
    readUInt16BE(stream, textSize);
    // If the read fails, the preset value is still above 1 and the record is skipped like any
    // other that holds no text.
    unsigned char type = 0xFF;
    stream.read(reinterpret_cast<char *>(&type), 1);
    if (type > 1) {
        return;
    }
    // Seven header bytes are consumed by now; this skips the eighth, so that the paragraph list
    // comes next.
    stream.seek(1, false);
    // A record with 3 paragraphs has its text at 8 + 4 * 3 = 20.
    const std::uint32_t textStart =
        StreamRecordHeaderSize +
        StreamParagraphHeaderSize * static_cast<std::uint32_t>(paragraphCount);
    // The paragraph list must lie inside the record.
    if (textStart > recordSize) {
        return;
    }
    std::vector<std::uint16_t> paragraphSizes(paragraphCount);
    for (std::uint16_t &size : paragraphSizes) {
        readUInt16BE(stream, size);
        // Only the size is used from each four-byte paragraph entry; the other two bytes are
        // passed over.
        stream.seek(2, false);
    }

    const std::uint32_t available = recordSize - textStart;
    bool success = false;
    // Whatever the storage, the text counts only if exactly textSize bytes come out; a partial
    // result is dropped with the whole record.
    if (type == 0) {
        success = textSize <= available &&
                  stream.read(reinterpret_cast<char *>(recordText), textSize) == textSize;
    } else if (compressionVersion == 1) {
        success = PalmDocDecompressor().decompress(
                      stream, reinterpret_cast<char *>(recordText),
                      PalmDocDecompressor::inputLimit(available, textSize), textSize) == textSize;
    } else if (compressionVersion == 2 && available >= StreamZlibHeaderSize) {
        // KXInflater takes raw deflate data, so the zlib header is stepped over and left out of
        // the input size.
        stream.seek(StreamZlibHeaderSize, false);
        KXInflater inflater(available - StreamZlibHeaderSize);
        success =
            inflater.decompress(stream, reinterpret_cast<char *>(recordText), textSize) == textSize;
    }
    if (!success) {
        return;
    }

    std::uint32_t position = 0;
    for (std::uint16_t size : paragraphSizes) {
        // Sizes that overrun the text end the record: with a textSize of 100 and sizes 60 and 50,
        // the first paragraph is kept and the second is not.
        if (position + size > textSize) {
            break;
        }
        processTextParagraph(recordText + position, recordText + position + size);
        position += size;
    }
}

// Appends the runs between function codes to buffer. Output is never longer than input, so the
// paragraphs of one record together stay within textSize and need no bounds check here.
void PluckerTextStream::processTextParagraph(const unsigned char *start, const unsigned char *end) {
    const unsigned char *runStart = start;
    const unsigned char *p = start;
    while (p < end) {
        if (*p != 0) {
            ++p;
            continue;
        }
        std::memcpy(buffer + bufferLength, runStart, static_cast<std::size_t>(p - runStart));
        bufferLength = static_cast<std::uint16_t>(bufferLength + (p - runStart));
        // The code, then as many argument bytes as its low three bits say.
        const std::ptrdiff_t left = end - p;
        // A code with two argument bytes takes 4 bytes in all. If no more than 4 are left, no text
        // can follow it, and the run before it is already copied.
        if (left < 2 || (p[1] & 7) + 2 >= left) {
            return;
        }
        p += 2 + (p[1] & 7);
        runStart = p;
    }
    std::memcpy(buffer + bufferLength, runStart, static_cast<std::size_t>(end - runStart));
    bufferLength = static_cast<std::uint16_t>(bufferLength + (end - runStart));
}
