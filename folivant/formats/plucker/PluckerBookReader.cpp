/*
 * Builds the model of a Plucker book in one forward pass over the records of its database.
 * readDocument walks the records and readRecord sorts them by type: text is unpacked into buffer
 * and split into paragraphs, pictures are added as regions of the file to be decoded later. Within
 * a paragraph, zero bytes introduce functions for fonts, links and pictures, and controls and
 * links that arrive before a model paragraph is open are held back until it is. Links to single
 * paragraphs are collected on the way and resolved after the last record.
 */
#include "PluckerBookReader.h"

#include "BookModel.h"
#include "DocCompressedFileImage.h"
#include "FormatModelSource.h"
#include "KXEncodingConverter.h"
#include "KXFile.h"
#include "KXFileImage.h"
#include "KXInflater.h"
#include "KXInputStream.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextStyleEntry.h"
#include "KXUnicodeUtil.h"
#include "PalmDocDecompressor.h"
#include "PdbHeader.h"
#include "PdbIntegerReaders.h"
#include "PluckerMultiImage.h"
#include "ZCompressedFileImage.h"

namespace {

// The size field of a record has 16 bits, so 65535 bytes hold the text of any record.
const std::size_t TextBufferSize = 65535;
const std::uint32_t RecordHeaderSize = 8;
const std::uint32_t ParagraphHeaderSize = 4;
const std::uint32_t ZlibHeaderSize = 2;
const int IndexRecordUid = 1;
const char PalmImageType[] = "image/palm";

enum RecordType {
    TextRecord = 0,
    CompressedTextRecord = 1,
    ImageRecord = 2,
    CompressedImageRecord = 3,
    MailtoRecord = 10,
    MultiImageRecord = 15,
};

// Text kinds of the styles and links of a Plucker text.
enum {
    RegularKind = 0,
    InternalLinkKind = 15,
    ItalicKind = 17,
    SubscriptKind = 19,
    SuperscriptKind = 20,
    StrikethroughKind = 21,
    UnderlineKind = 28,
    FirstHeaderKind = 31,
    LastHeaderKind = 36,
};

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

PluckerBookReader::PluckerBookReader(BookModel &model)
    : BookReader(model), EncodedTextReader(FormatModelSource::encodingOf(model)),
      fileName(FormatModelSource::pathOf(model)), buffer(new char[TextBufferSize]) {}

PluckerBookReader::~PluckerBookReader() {
    delete[] buffer;
}

// False means that the file could not be opened or its header not read. A bad offset further on
// ends the loop, but what was read up to there stays and the result is true.
bool PluckerBookReader::readDocument() {
    stream = KXFile(fileName).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return false;
    }
    PdbHeader header;
    if (!header.read(stream)) {
        stream->close();
        return false;
    }
    useMainTextModel();
    font = 0;

    const std::vector<std::uint32_t> &offsets = header.recordOffsets;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::uint32_t start = offsets[i];
        // Records are taken strictly forwards. readRecord may stop anywhere inside a record, and
        // the relative seek below steps over the rest; a start behind the position ends the
        // reading.
        if (start < stream->offset()) {
            break;
        }
        stream->seek(static_cast<int>(start - stream->offset()), false);
        if (stream->offset() != start) {
            break;
        }
        const std::uint64_t end = i + 1 < offsets.size()
                                      ? offsets[i + 1]
                                      : static_cast<std::uint64_t>(stream->openedSize());
        // A record that ends before it starts (or in a file of unknown
        // size) has no size to read by.
        if (end < start) {
            break;
        }
        readRecord(static_cast<std::uint32_t>(end - start));
    }
    stream->close();

    // A link may point to a record that comes later, so targets are set once all lists are
    // complete. If the paragraph made nothing in the model, the next one that did is used: for 5#2
    // and the list 10, 11, -1, 12 the label goes to 12.
    for (const std::pair<int, int> &reference : referencedParagraphs) {
        const auto found = paragraphMap.find(reference.first);
        if (found == paragraphMap.end()) {
            continue;
        }
        const std::vector<int> &paragraphs = found->second;
        for (std::size_t n = static_cast<std::size_t>(reference.second); n < paragraphs.size();
             ++n) {
            if (paragraphs[n] != -1) {
                addLinkTargetAt(fromNumber(reference.first) + "#" + fromNumber(reference.second),
                                paragraphs[n]);
                break;
            }
        }
    }
    referencedParagraphs.clear();
    paragraphMap.clear();
    currentParagraphs = nullptr;
    stream.reset();
    return true;
}

// The stream stands at the first byte of the record. Record 1 gives the compression version, which
// readText and readImage use for the compressed records that follow it.
void PluckerBookReader::readRecord(std::uint32_t recordSize) {
    KXInputStream &in = *stream;
    if (recordSize < 2) {
        return;
    }
    std::uint16_t uid = 0;
    readUInt16BE(in, uid);
    if (uid == IndexRecordUid) {
        if (recordSize >= 4) {
            readUInt16BE(in, compressionVersion);
        }
        return;
    }
    if (recordSize < RecordHeaderSize) {
        return;
    }
    std::uint16_t paragraphs = 0;
    std::uint16_t size = 0;
    std::uint8_t type = 0;
    std::uint8_t flags = 0;
    readUInt16BE(in, paragraphs);
    readUInt16BE(in, size);
    in.read(reinterpret_cast<char *>(&type), 1);
    in.read(reinterpret_cast<char *>(&flags), 1);

    switch (type) {
    case TextRecord:
    case CompressedTextRecord: {
        // With 3 paragraphs the text starts at 8 + 4 * 3 = 20; the largest count, 65535, still
        // fits in 32 bits.
        const std::uint32_t textStart =
            RecordHeaderSize + ParagraphHeaderSize * static_cast<std::uint32_t>(paragraphs);
        // The paragraph list must lie inside the record.
        if (textStart > recordSize) {
            return;
        }
        std::vector<std::uint16_t> paragraphSizes(paragraphs);
        for (std::uint16_t &paragraphSize : paragraphSizes) {
            readUInt16BE(in, paragraphSize);
            in.seek(2, false);
        }
        // Text is unpacked before the label is added, so a record that fails leaves neither a link
        // target nor paragraphs.
        if (!readText(type, size, recordSize - textStart)) {
            return;
        }
        addLinkTarget(fromNumber(uid));
        currentParagraphs = &paragraphMap[uid];
        processTextRecord(size, paragraphSizes);
        // With bit 0 set the text goes on in another record, so no end is marked here.
        if ((flags & 1) == 0) {
            insertEndOfTextParagraph();
        }
        break;
    }
    case ImageRecord:
    case CompressedImageRecord:
        readImage(type, uid, recordSize);
        break;
    case MailtoRecord: {
        std::uint16_t ignored = 0;
        readUInt16BE(in, ignored);
        break;
    }
    case MultiImageRecord:
        readMultiImage(uid, size, recordSize);
        break;
    default:
        break;
    }
}

// Succeeds only when exactly size bytes land in buffer, as the paragraph sizes are laid over them;
// available is what the record has left after its paragraph list.
bool PluckerBookReader::readText(std::uint8_t type, std::uint16_t size, std::uint32_t available) {
    KXInputStream &in = *stream;
    if (type == TextRecord) {
        return size <= available && in.read(buffer, size) == size;
    }
    switch (compressionVersion) {
    case 1:
        return PalmDocDecompressor().decompress(
                   in, buffer, PalmDocDecompressor::inputLimit(available, size), size) == size;
    case 2: {
        if (available < ZlibHeaderSize) {
            return false;
        }
        // The two zlib header bytes are stepped over and taken off the input count, since the
        // inflater gets the bare deflate data.
        in.seek(ZlibHeaderSize, false);
        KXInflater inflater(available - ZlibHeaderSize);
        return inflater.decompress(in, buffer, size) == size;
    }
    default:
        return false;
    }
}

// Notes where the picture lies and leaves its bytes unread. The stream stands just past the 8-byte
// header, and readRecord has made sure of that many bytes, so the subtraction cannot wrap.
void PluckerBookReader::readImage(std::uint8_t type, int uid, std::uint32_t recordSize) {
    const std::uint32_t position = static_cast<std::uint32_t>(stream->offset());
    const std::uint32_t dataSize = recordSize - RecordHeaderSize;
    KXSharedPtr<KXImage> image;
    if (type == ImageRecord) {
        // A region of size 0 would stand for the whole file.
        if (dataSize > 0) {
            image =
                KXSharedPtr<KXImage>(new KXFileImage(PalmImageType, fileName, position, dataSize));
        }
    } else if (compressionVersion == 1) {
        image = KXSharedPtr<KXImage>(
            new DocCompressedFileImage(PalmImageType, fileName, position, dataSize));
    } else if (compressionVersion == 2 && dataSize >= ZlibHeaderSize) {
        image = KXSharedPtr<KXImage>(new ZCompressedFileImage(
            PalmImageType, fileName, position + ZlibHeaderSize, dataSize - ZlibHeaderSize));
    }
    if (!image.isNull()) {
        addImage(fromNumber(uid), image);
    }
}

void PluckerBookReader::readMultiImage(int uid, std::uint16_t size, std::uint32_t recordSize) {
    KXInputStream &in = *stream;
    if (recordSize < RecordHeaderSize + 4) {
        return;
    }
    std::uint16_t columns = 0;
    std::uint16_t rows = 0;
    readUInt16BE(in, columns);
    readUInt16BE(in, rows);
    PluckerMultiImage *image = new PluckerMultiImage(rows, columns, model().imageMap());
    KXSharedPtr<KXImage> holder(image);
    // The piece count comes from the size field; the record bounds it too.
    int count = size / 2 - 2;
    // A size of 12 asks for 12 / 2 - 2 = 4 pieces, but a record of 16 bytes has room for (16 - 8 -
    // 4) / 2 = 2, so 2 are read. A size below 4 gives a negative count and no pieces.
    const int fitting = static_cast<int>((recordSize - RecordHeaderSize - 4) / 2);
    if (count > fitting) {
        count = fitting;
    }
    for (int i = 0; i < count; ++i) {
        std::uint16_t piece = 0;
        readUInt16BE(in, piece);
        image->addPieceId(fromNumber(piece));
    }
    addImage(fromNumber(uid), holder);
}

void PluckerBookReader::processTextRecord(std::size_t size,
                                          const std::vector<std::uint16_t> &paragraphSizes) {
    char *position = buffer;
    char *const textEnd = buffer + size;
    for (std::uint16_t paragraphSize : paragraphSizes) {
        if (paragraphSize > textEnd - position) {
            break;
        }
        paragraphStored = false;
        processTextParagraph(position, position + paragraphSize);
        // The -1 keeps list positions equal to paragraph numbers, which links count by.
        if (!paragraphStored) {
            currentParagraphs->push_back(-1);
        }
        position += paragraphSize;
    }
}

void PluckerBookReader::processTextParagraph(char *start, char *end) {
    // The last paragraph may have left a font on. setFont goes first because ending a heading pops
    // a text kind itself; the loop then clears the rest.
    setFont(0);
    while (popTextKind()) {
    }
    paragraphStarted = false;
    bytesToSkip = 0;

    char *runStart = start;
    bool functionPending = false;
    for (char *ptr = start; ptr < end; ++ptr) {
        // A zero byte announces a function; the run before it is written out first, so that text
        // and controls keep their order.
        if (*ptr == 0 && !functionPending) {
            functionPending = true;
            appendRun(runStart, ptr);
        } else if (functionPending) {
            functionPending = false;
            // The low three bits of the code give its argument count: 0x0C has 4, 0x11 has 1. A
            // function whose arguments would pass the end is dropped with the rest of the
            // paragraph.
            const int argumentCount = *ptr & 7;
            if (argumentCount < end - ptr) {
                processTextFunction(ptr);
                ptr += argumentCount;
            } else {
                ptr = end - 1;
            }
            // Alternate text of a character function: never past the
            // paragraph, whatever the file says its length is.
            if (bytesToSkip != 0) {
                ptr = bytesToSkip < end - 1 - ptr ? ptr + bytesToSkip : end - 1;
                bytesToSkip = 0;
            }
            runStart = ptr + 1;
        } else {
            if (static_cast<unsigned char>(*ptr) == 0xA0) {
                *ptr = 0x20;
            }
            if (!paragraphStarted && ptr == runStart && isWhiteSpace(*ptr)) {
                ++runStart;
            }
        }
    }
    // A zero as the last byte has already had its run appended, and runStart still points at that
    // run, so appending here would repeat it.
    if (!functionPending) {
        appendRun(runStart, end);
    }
    safeEndParagraph();
    // The style entry and the delayed controls last for the whole Plucker paragraph: if a function
    // breaks it in two, safeBeginParagraph applies them to the second part as well.
    forcedEntry.reset();
    delayedControls.clear();
}

void PluckerBookReader::appendRun(const char *start, const char *end) {
    if (start >= end) {
        return;
    }
    safeBeginParagraph();
    convertedText.clear();
    converter->convert(convertedText, start, end);
    appendText(convertedText);
    paragraphIsEmpty = false;
}

// Bypasses the converter, since the character is given as a Unicode number and not in the book's
// encoding.
void PluckerBookReader::appendCharacter(std::uint32_t character) {
    safeBeginParagraph();
    char utf8[4];
    const int length = ucs4ToUtf8(utf8, character);
    appendText(std::string(utf8, static_cast<std::size_t>(length)));
    paragraphIsEmpty = false;
}

void PluckerBookReader::processTextFunction(const char *code) {
    const unsigned char *arguments = reinterpret_cast<const unsigned char *>(code) + 1;
    switch (static_cast<unsigned char>(*code)) {
    case 0x08:
        safeAddControl(InternalLinkKind, false);
        break;
    case 0x0A:
        safeAddHyperlinkControl(fromNumber(twoBytes(code + 1)));
        break;
    case 0x0C: {
        const int uid = twoBytes(code + 1);
        const int paragraph = twoBytes(code + 3);
        // A label such as 12#3 means paragraph 3 of record 12; a bare number, as above, means the
        // whole record.
        safeAddHyperlinkControl(fromNumber(uid) + "#" + fromNumber(paragraph));
        referencedParagraphs.insert(std::make_pair(uid, paragraph));
        break;
    }
    case 0x11:
        setFont(arguments[0]);
        break;
    case 0x1A:
        safeBeginParagraph();
        appendImageRef(fromNumber(twoBytes(code + 1)), 0);
        break;
    case 0x22:
        // Indents go into the style entry written when a paragraph opens, so they are ignored once
        // it has begun.
        if (!paragraphStarted) {
            if (!forcedEntry) {
                forcedEntry.reset(new KXTextStyleEntry());
            }
            forcedEntry->setLength(KXTextStyleEntry::LENGTH_LEFT_INDENT, arguments[0],
                                   KXTextStyleEntry::SIZE_UNIT_PIXEL);
            forcedEntry->setLength(KXTextStyleEntry::LENGTH_RIGHT_INDENT, arguments[1],
                                   KXTextStyleEntry::SIZE_UNIT_PIXEL);
        }
        break;
    case 0x29:
        if (!paragraphStarted) {
            if (!forcedEntry) {
                forcedEntry.reset(new KXTextStyleEntry());
            }
            // Plucker's left, right, centre and justified, in the engine's
            // numbering.
            if (arguments[0] <= 3) {
                forcedEntry->setAlignmentType(arguments[0] + 1);
            }
        }
        break;
    case 0x33:
    case 0x38:
        safeEndParagraph();
        break;
    case 0x40:
        safeAddControl(ItalicKind, true);
        break;
    case 0x48:
        safeAddControl(ItalicKind, false);
        break;
    case 0x5C:
        appendImageRef(fromNumber(twoBytes(code + 3)), 0);
        break;
    case 0x83:
        appendCharacter(static_cast<std::uint32_t>(twoBytes(code + 2)));
        bytesToSkip = arguments[0];
        break;
    case 0x85:
        // The high half comes first: the bytes 00 01 F6 00 give 0x1F600.
        appendCharacter(static_cast<std::uint32_t>(twoBytes(code + 2)) << 16 |
                        static_cast<std::uint32_t>(twoBytes(code + 4)));
        bytesToSkip = arguments[0];
        break;
    default:
        break;
    }
}

// Opens a model paragraph on the first content that needs one, then writes what was held back:
// controls, style, links.
void PluckerBookReader::safeBeginParagraph() {
    if (paragraphStarted) {
        return;
    }
    paragraphIsEmpty = true;
    paragraphStarted = true;
    openParagraph(KXTextParagraph::TEXT_PARAGRAPH);
    // Only the first model paragraph of a Plucker paragraph is listed, so that a link leads to its
    // beginning.
    if (!paragraphStored && currentParagraphs != nullptr) {
        currentParagraphs->push_back(model().bookTextModel()->paragraphCount() - 1);
        paragraphStored = true;
    }
    for (const std::pair<int, bool> &control : delayedControls) {
        appendControl(control.first, control.second);
    }
    if (forcedEntry) {
        appendStyle(*forcedEntry);
    } else {
        appendControl(RegularKind, true);
    }
    for (const std::string &label : delayedHyperlinks) {
        appendLinkControl(InternalLinkKind, label);
    }
    // Links are dropped once written, unlike the controls, which a second part needs again.
    delayedHyperlinks.clear();
}

void PluckerBookReader::safeEndParagraph() {
    if (!paragraphStarted) {
        return;
    }
    if (paragraphIsEmpty) {
        appendText(" ");
    }
    closeParagraph();
    paragraphStarted = false;
}

void PluckerBookReader::safeAddControl(int kind, bool start) {
    if (paragraphStarted) {
        appendControl(kind, start);
    } else {
        delayedControls.push_back(std::make_pair(kind, start));
    }
}

void PluckerBookReader::safeAddHyperlinkControl(const std::string &label) {
    if (paragraphStarted) {
        appendLinkControl(InternalLinkKind, label);
    } else {
        delayedHyperlinks.push_back(label);
    }
}

// The old font is closed before the new one opens; asking for the current font does nothing.
void PluckerBookReader::setFont(int style) {
    if (style == font) {
        return;
    }
    changeFont(font, false);
    font = style;
    changeFont(style, true);
}

void PluckerBookReader::changeFont(int style, bool start) {
    if (style >= 1 && style <= 6) {
        changeHeader(style, start);
        return;
    }
    switch (style) {
    case 7:
        safeAddControl(UnderlineKind, start);
        break;
    case 8:
        safeAddControl(StrikethroughKind, start);
        break;
    case 10:
        safeAddControl(SubscriptKind, start);
        break;
    case 11:
        safeAddControl(SuperscriptKind, start);
        break;
    default:
        break;
    }
}

void PluckerBookReader::changeHeader(int level, bool start) {
    if (start) {
        setInsideTitle(true);
        // Levels 1 to 5 give kinds 31 to 35 and level 6 gives 36.
        pushTextKind(level < 6 ? FirstHeaderKind + level - 1 : LastHeaderKind);
    } else {
        popTextKind();
        setInsideTitle(false);
    }
}

// Goes through unsigned bytes, as a plain char from 0x80 up may count as negative: 01 90 gives
// 400.
int PluckerBookReader::twoBytes(const char *ptr) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(ptr);
    return bytes[0] << 8 | bytes[1];
}

std::string PluckerBookReader::fromNumber(int number) {
    return std::to_string(number);
}
