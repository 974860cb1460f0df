#include "TxtReader.h"

#include <vector>

#include "BookReader.h"
#include "KXEncodingCollection.h"
#include "KXEncodingConverter.h"
#include "KXEncodingConverterInfo.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"
#include "ReadingPassState.h"

namespace {

// A line longer than this is handed over in pieces rather than held.
const std::size_t MaxPendingLine = 65536;

int cardDetectState() {
    const ReadingPassHooks &hooks = ReadingPassHooks::installed();
    return hooks.cardDetectState != nullptr ? hooks.cardDetectState() : 0;
}

// How the text's code units lie in its bytes: one byte a unit, or two in
// either order. Line ends and blanks are units, never bytes of a unit.
struct TxtReaderUnits {
    std::size_t width = 1;
    bool littleEndian = false;
    // Whether the order is still to be read from the mark or the text.
    bool orderOpen = false;
    bool isUtf8 = false;
};

TxtReaderUnits txtReaderUnitsOf(const std::string &encoding) {
    const std::string name = stringToLowerCase(encoding);
    TxtReaderUnits units;
    if (name == "utf-8" || name == "utf8") {
        units.isUtf8 = true;
    } else if (name == "utf-16be" || name == "utf16be" || name == "ucs-2be" ||
               name == "unicodebig" || name == "unicodefffe") {
        units.width = 2;
    } else if (name == "utf-16le" || name == "utf16le" || name == "ucs-2le" ||
               name == "unicodelittle") {
        units.width = 2;
        units.littleEndian = true;
    } else if (name == "utf-16" || name == "utf16" || name == "ucs-2" || name == "ucs2" ||
               name == "unicode" || name == "iso-10646-ucs-2") {
        units.width = 2;
        units.orderOpen = true;
    }
    return units;
}

// The length of the byte-order mark the text starts with (0 for none);
// settles an open order by the mark, or else by where the zero bytes of
// blanks, line ends and Latin letters fall: big-endian, as iconv takes
// unmarked text, unless they plainly fall second.
std::size_t txtReaderSettleUnits(TxtReaderUnits &units, const char *head, std::size_t length) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(head);
    if (units.isUtf8) {
        return length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    }
    if (units.width != 2) {
        return 0;
    }
    const bool bigMark = length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    const bool littleMark = length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    if (units.orderOpen) {
        units.orderOpen = false;
        if (bigMark || littleMark) {
            units.littleEndian = littleMark;
        } else {
            std::size_t evenZeros = 0;
            std::size_t oddZeros = 0;
            for (std::size_t i = 0; i + 1 < length; i += 2) {
                evenZeros += bytes[i] == 0 ? 1 : 0;
                oddZeros += bytes[i + 1] == 0 ? 1 : 0;
            }
            // Ideographs with a zero low byte are common enough that a
            // few zeros prove nothing.
            const std::size_t unitCount = length / 2;
            units.littleEndian = oddZeros > 4 * evenZeros && oddZeros * 16 >= unitCount;
        }
    }
    return (units.littleEndian ? littleMark : bigMark) ? 2 : 0;
}

unsigned txtReaderUnitAt(const TxtReaderUnits &units, const char *bytes, std::size_t i) {
    const unsigned first = static_cast<unsigned char>(bytes[i]);
    if (units.width == 1) {
        return first;
    }
    const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
    return units.littleEndian ? first | (second << 8) : (first << 8) | second;
}

void txtReaderSetUnit(const TxtReaderUnits &units, char *bytes, std::size_t i, unsigned value) {
    if (units.width == 1) {
        bytes[i] = static_cast<char>(value);
        return;
    }
    const char high = static_cast<char>(value >> 8);
    const char low = static_cast<char>(value & 0xFF);
    bytes[i] = units.littleEndian ? low : high;
    bytes[i + 1] = units.littleEndian ? high : low;
}

bool txtReaderIsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool txtReaderIsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

const unsigned TxtReaderReplacementUnit = 0xFFFD;

} // namespace

TxtReader::TxtReader(const std::string &encoding)
    : EncodedTextReader(encoding), myEncoding(encoding) {}

TxtReader::~TxtReader() = default;

void TxtReader::readDocument(KXInputStream &stream) {
    if (!stream.open()) {
        return;
    }
    const bool firstPass = BookPartlyRead == 0;
    myStopPending = false;
    startDocumentHandler();

    std::vector<char> buffer(BlockSize);
    std::string out;
    std::string pendingLine;
    std::size_t position = 0;
    bool skipLineFeed = false;
    TxtReaderUnits units = txtReaderUnitsOf(myEncoding);
    // The start of the text: its mark is not text, and for two-byte text
    // it tells the order of the bytes, which a later pass must know too.
    std::size_t markLength = 0;
    bool unitsSettled = false;
    if (firstPass) {
        BookReadBlocks = 0;
        BookResumeOffset = 0;
        BookResumeSkipsLineFeed = false;
    } else {
        position = BookResumeOffset;
        skipLineFeed = BookResumeSkipsLineFeed;
        if (units.width == 2) {
            const std::size_t n = stream.read(buffer.data(), buffer.size());
            txtReaderSettleUnits(units, buffer.data(), n);
            unitsSettled = true;
            stream.seek(static_cast<int>(position), true);
        } else {
            stream.seek(static_cast<int>(position), false);
        }
    }

    BookLoadingState = 1;
    const int cardBefore = cardDetectState();
    bool stoppedEarly = false;
    bool atBoundary = false;
    // A high surrogate that ended the block before, waiting for its pair.
    bool highSurrogatePending = false;
    for (;;) {
        if (readsNoFurther()) {
            break;
        }
        const std::size_t n = stream.read(buffer.data(), buffer.size());
        char *bytes = buffer.data();
        std::size_t start = 0;
        std::size_t i = 0;
        if (!unitsSettled) {
            markLength = txtReaderSettleUnits(units, bytes, n);
            unitsSettled = true;
            if (units.width == 2) {
                // The order is known now: a later piece of the text must not
                // be taken for its start.
                KXSharedPtr<KXEncodingConverterInfo> info = KXEncodingCollection::Instance().info(
                    units.littleEndian ? "utf-16le" : "utf-16be");
                KXSharedPtr<KXEncodingConverter> ordered;
                if (!info.isNull()) {
                    ordered = info->createConverter();
                }
                if (!ordered.isNull()) {
                    converter = ordered;
                }
            }
            start = i = markLength;
        }
        const std::size_t width = units.width;
        // A carriage return that ended the block before and this line feed
        // are one line break.
        if (skipLineFeed && n >= width) {
            if (txtReaderUnitAt(units, bytes, 0) == '\n') {
                start = i = width;
            }
            skipLineFeed = false;
        }
        if (highSurrogatePending) {
            highSurrogatePending = false;
            if (n < width || !txtReaderIsLowSurrogate(txtReaderUnitAt(units, bytes, i))) {
                // The unit is still held, at the end of the line so far.
                txtReaderSetUnit(units, &pendingLine[pendingLine.size() - width], 0,
                                 TxtReaderReplacementUnit);
            } else {
                i += width;
            }
        }
        for (; i + width <= n; i += width) {
            const unsigned c = txtReaderUnitAt(units, bytes, i);
            if (c == '\n' || c == '\r') {
                bool skipNext = false;
                if (c == '\r') {
                    if (i + 2 * width <= n) {
                        if (txtReaderUnitAt(units, bytes, i + width) == '\n') {
                            txtReaderSetUnit(units, bytes, i, '\n');
                            skipNext = true;
                        }
                    } else {
                        skipLineFeed = true;
                    }
                }
                out.clear();
                if (!pendingLine.empty()) {
                    converter->convert(out, pendingLine.data(),
                                       pendingLine.data() + pendingLine.size());
                    pendingLine.clear();
                }
                converter->convert(out, bytes + start, bytes + i + width);
                characterDataHandler(out);
                if (skipNext) {
                    i += width;
                }
                start = i + width;
                atBoundary = newLineHandler();
                if (myStopPending && atBoundary) {
                    stoppedEarly = start < n || n == buffer.size();
                    break;
                }
            } else if (c == 11 || c == 12 || c == 32) {
                txtReaderSetUnit(units, bytes, i, ' ');
            } else if (width == 2 && txtReaderIsHighSurrogate(c)) {
                // A pair is decoded as one character; a surrogate without
                // its partner becomes one replacement character, so that
                // the decoder stays on the units' boundaries.
                if (i + 2 * width > n) {
                    highSurrogatePending = n == buffer.size();
                    if (!highSurrogatePending) {
                        txtReaderSetUnit(units, bytes, i, TxtReaderReplacementUnit);
                    }
                } else if (txtReaderIsLowSurrogate(txtReaderUnitAt(units, bytes, i + width))) {
                    i += width;
                } else {
                    txtReaderSetUnit(units, bytes, i, TxtReaderReplacementUnit);
                }
            } else if (width == 2 && txtReaderIsLowSurrogate(c)) {
                txtReaderSetUnit(units, bytes, i, TxtReaderReplacementUnit);
            }
        }
        if (stoppedEarly) {
            ++BookReadBlocks;
            BookResumeOffset = position + start;
            BookResumeSkipsLineFeed = skipLineFeed;
            break;
        }
        if (start < n) {
            // The line goes on in the next block: it is handed over whole,
            // so where the blocks fall changes nothing.
            pendingLine.append(bytes + start, n - start);
            atBoundary = false;
        }
        if (pendingLine.size() > MaxPendingLine && !highSurrogatePending) {
            out.clear();
            converter->convert(out, pendingLine.data(), pendingLine.data() + pendingLine.size());
            pendingLine.clear();
            characterDataHandler(out);
        }
        ++BookReadBlocks;
        position += n;
        if (n < buffer.size()) {
            out.clear();
            converter->convert(out, pendingLine.data(), pendingLine.data() + pendingLine.size());
            pendingLine.clear();
            converter->flush(out);
            if (!out.empty()) {
                characterDataHandler(out);
            }
            break;
        }

        if (!myStopPending) {
            if (!firstPass) {
                if (ReadingPassHooks::installed().processEvents != nullptr) {
                    ReadingPassHooks::installed().processEvents();
                }
                myStopPending = BookLoadingState == 2;
            } else {
                if (SavedParagraphIndex == 0) {
                    SavedParagraphIndex = 60;
                }
                // A book opened again far into it is read up to its place here:
                // a key pressed meanwhile is taken and answered, and acted on
                // once that page is up.
                if (ReadingPassHooks::installed().takeInput != nullptr) {
                    ReadingPassHooks::installed().takeInput();
                }
                myStopPending = SavedParagraphIndex + 10 < ClosedParagraphCount;
            }
        }
        if (cardDetectState() != cardBefore) {
            // The card went away or came: give up where the block ends.
            TimerNeedFresh = 0;
            Sd_Data_Io_Error = 1;
            stoppedEarly = true;
            BookResumeOffset = position - pendingLine.size();
            BookResumeSkipsLineFeed = skipLineFeed;
            break;
        }
        if (myStopPending && atBoundary) {
            stoppedEarly = true;
            BookResumeOffset = position;
            BookResumeSkipsLineFeed = skipLineFeed;
            break;
        }
    }

    BookLoadingState = 0;
    endDocumentHandler();
    BookPartlyRead = stoppedEarly ? 1 : 0;
    stream.close();
}
