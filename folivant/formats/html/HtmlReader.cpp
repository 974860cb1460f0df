#include "HtmlReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "BookReader.h"
#include "HtmlEntityTable.h"
#include "KXEncodingConverter.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"
#include "ReadingPassState.h"

namespace {

// The character tests of the tokenizer: ASCII only, whatever the locale,
// and defined for every byte value.
bool htmlReaderIsSpace(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

bool htmlReaderEndsTagName(char c) {
    return c == '/' || c == '>' || htmlReaderIsSpace(c);
}

bool htmlReaderIsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool htmlReaderIsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool htmlReaderIsHexDigit(char c) {
    return htmlReaderIsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void htmlReaderUpperCase(std::string &text) {
    for (char &c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

// Whether text is the upper-cased form of the length bytes at name.
bool htmlReaderSameUpperCase(const std::string &text, const char *name, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != text[i]) {
            return false;
        }
    }
    return true;
}

// Whether the bytes are all of 1 to 127.
bool htmlReaderIsPlainAscii(const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(bytes[i]) - 1u >= 127u) {
            return false;
        }
    }
    return true;
}

// The string becomes the bytes: appended to its emptied self, the short
// names and values of markup take the string's quicker way.
void htmlReaderSet(std::string &text, const char *bytes, std::size_t length) {
    text.clear();
    text.append(bytes, length);
}

// A reference name longer than this is no reference.
const std::size_t HtmlReaderMaxReference = 40;

// The code point of the digits from position start, 0 when there are
// none or the number is no Unicode code point.
int htmlReaderParseCode(const std::string &text, std::size_t start, int base) {
    if (start >= text.size()) {
        return 0;
    }
    long code = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = htmlReaderIsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        code = code * base + digit;
        if (code > 0x10FFFF) {
            return 0;
        }
    }
    return static_cast<int>(code);
}

// The first byte c at or after position i of the n bytes, or their end;
// found, the one from an earlier search when that is not behind i.
const char *htmlReaderNext(const char *bytes, std::size_t i, std::size_t n, char c,
                           const char *found) {
    if (found != nullptr && found >= bytes + i) {
        return found;
    }
    // Between two tags there is often no text or a few bytes ("<p><span>",
    // a line end): the first eight are looked at here, without a call. The
    // lowest byte the test marks is the first c: a false mark only ever
    // stands above a true one.
    if (n - i >= 8) {
        const std::uint64_t ones = 0x0101010101010101u;
        // Byte k of the text at bit 8k, whatever the machine's byte order
        // (one load where it is little-endian).
        const auto *at = reinterpret_cast<const unsigned char *>(bytes + i);
        const std::uint64_t word = std::uint64_t(at[0]) | (std::uint64_t(at[1]) << 8) |
                                   (std::uint64_t(at[2]) << 16) | (std::uint64_t(at[3]) << 24) |
                                   (std::uint64_t(at[4]) << 32) | (std::uint64_t(at[5]) << 40) |
                                   (std::uint64_t(at[6]) << 48) | (std::uint64_t(at[7]) << 56);
        const std::uint64_t match = word ^ (ones * static_cast<unsigned char>(c));
        const std::uint64_t marks = (match - ones) & ~match & (ones << 7);
        if (marks != 0) {
            return bytes + i + (__builtin_ctzll(marks) >> 3);
        }
    }
    const void *at = std::memchr(bytes + i, c, n - i);
    return at != nullptr ? static_cast<const char *>(at) : bytes + n;
}

// Which bytes stop a run of bytes that the state machine passes over in a
// tag, a bit a kind of run (the bits below).
enum HtmlReaderStopKind : unsigned char {
    StopInQuotedValue = 1, // a value within its double quotes
    StopInValue = 2,       // a value without them
    StopInAttributeName = 4,
    StopAtTagEnd = 8,
    StopAfterValue = 16, // the bytes that end a value after its quotes
    StopNotAscii = 32,   // no byte of plain ASCII (0, or above 127)
};

struct HtmlReaderStopTable {
    unsigned char stops[256] = {};

    HtmlReaderStopTable() {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            unsigned char kinds = 0;
            if (c == '"' || c == '&') {
                kinds |= StopInQuotedValue | StopInValue;
            }
            if (c == '/' || c == '>' || htmlReaderIsSpace(c)) {
                kinds |= StopInValue | StopInAttributeName | StopAfterValue;
            }
            if (c == '=') {
                kinds |= StopInAttributeName;
            }
            if (c == '>') {
                kinds |= StopAtTagEnd;
            }
            if (byte == 0 || byte > 127) {
                kinds |= StopNotAscii;
            }
            stops[byte] = kinds;
        }
    }
};

const HtmlReaderStopTable &htmlReaderStops() {
    static const HtmlReaderStopTable table;
    return table;
}

int htmlReaderCardState() {
    const ReadingPassHooks &hooks = ReadingPassHooks::installed();
    return hooks.cardDetectState != nullptr ? hooks.cardDetectState() : 0;
}

} // namespace

HtmlReader::HtmlReader(const std::string &encoding) : EncodedTextReader(encoding) {}

HtmlReader::~HtmlReader() = default;

void HtmlReader::convertRaw(Pass &pass) {
    converter->convertString(pass.value, pass.name);
    converter->reset();
    pass.name.clear();
}

bool HtmlReader::reportTag(Pass &pass, char c) {
    if (c == '>') {
        pass.state = TEXT;
        return tagHandler(pass.tag);
    }
    if (c == '/') {
        pass.state = WAIT_END_OF_TAG;
        if (!tagHandler(pass.tag)) {
            return false;
        }
        pass.tag.start = false;
        return tagHandler(pass.tag);
    }
    pass.state = ATTRIBUTE_NAME;
    return true;
}

bool HtmlReader::takeTagName(Pass &pass, char c, const char *name, std::size_t length) {
    HtmlTag &tag = pass.tag;
    tag.attributes.clear();
    tag.start = length == 0 || name[0] != '/';
    if (!tag.start) {
        ++name;
        --length;
    }
    // A page repeats its few tag names: the one before is kept as it is.
    if (!htmlReaderSameUpperCase(tag.name, name, length)) {
        htmlReaderSet(tag.name, name, length);
        htmlReaderUpperCase(tag.name);
    }
    pass.name.clear();
    if (tag.name.empty()) {
        pass.state = c == '>' ? TEXT : SKIP_TAG;
        return true;
    }
    if (c == '>') {
        // Most tags end with their name.
        pass.state = TEXT;
        return tagHandler(tag);
    }
    return reportTag(pass, c);
}

void HtmlReader::takeAttributeName(Pass &pass, const char *segment, std::size_t length) {
    if (length == 0 && pass.name.empty()) {
        return;
    }
    pass.tag.attributes.emplace_back();
    std::string &name = pass.tag.attributes.back().name;
    if (pass.name.empty()) {
        // A name within one chunk is taken from the chunk.
        htmlReaderSet(name, segment, length);
    } else {
        pass.name.append(segment, length);
        name.assign(pass.name);
        pass.name.clear();
    }
    htmlReaderUpperCase(name);
}

void HtmlReader::endAttributeValue(Pass &pass, const char *segment, std::size_t length,
                                   bool plainAscii) {
    if (length != 0 && pass.name.empty() && pass.value.empty() && !pass.tag.attributes.empty() &&
        converter->copiesAscii() && (plainAscii || htmlReaderIsPlainAscii(segment, length))) {
        // Most values (a class, an id, a file name) are plain ASCII within
        // one chunk: they are what they convert to.
        if (segment[0] == '"') {
            const std::size_t inner = length >= 2 ? length - 2 : 0;
            segment += 1;
            length = inner;
        }
        HtmlAttribute &attribute = pass.tag.attributes.back();
        htmlReaderSet(attribute.value, segment, length);
        attribute.hasValue = true;
        pass.quoteCount = 0;
        return;
    }
    // A value made only of references has an empty segment and raw buffer,
    // and still belongs to this attribute, not to the next one.
    if (length != 0 || !pass.name.empty() || !pass.value.empty()) {
        // The value is converted where it is kept: the attribute's, after
        // what its references gave, or a scratch one when there is none.
        std::string *value = &pass.value;
        if (!pass.tag.attributes.empty()) {
            HtmlAttribute &attribute = pass.tag.attributes.back();
            attribute.value.assign(pass.value);
            attribute.hasValue = true;
            value = &attribute.value;
        }
        if (pass.name.empty()) {
            // A value within one chunk is converted from the chunk.
            converter->convert(*value, segment, segment + length);
        } else {
            pass.name.append(segment, length);
            converter->convertString(*value, pass.name);
            pass.name.clear();
        }
        converter->reset();
        if (!value->empty() && (*value)[0] == '"') {
            if (value->size() >= 2) {
                value->pop_back();
                value->erase(0, 1);
            } else {
                value->clear();
            }
        }
        pass.value.clear();
    }
    pass.quoteCount = 0;
}

std::size_t HtmlReader::quotedValueEnd(const Pass &pass, const unsigned char *stops,
                                       const char *bytes, std::size_t start, std::size_t n,
                                       bool &plainAscii) {
    // A value that starts with its quote, as the first byte after "=",
    // with nothing of it read before; then, within the chunk, no reference
    // before its closing quote, and right after that a byte that ends it.
    if (start + 1 >= n || bytes[start] != '"' || pass.quoteCount != 0 || !pass.name.empty() ||
        !pass.value.empty()) {
        return 0;
    }
    std::size_t close = start + 1;
    // Whether it is plain ASCII is seen on the way, for the value's quick
    // way (endAttributeValue).
    unsigned char kinds = 0;
    unsigned char kind;
    while (close < n &&
           ((kind = stops[static_cast<unsigned char>(bytes[close])]) & StopInQuotedValue) == 0) {
        kinds |= kind;
        ++close;
    }
    if (close + 1 >= n || bytes[close] != '"' ||
        (stops[static_cast<unsigned char>(bytes[close + 1])] & StopAfterValue) == 0) {
        return 0;
    }
    plainAscii = (kinds & StopNotAscii) == 0;
    return close + 1;
}

void HtmlReader::decodeReference(Pass &pass, bool inText) {
    const std::string &name = pass.reference;
    int code = 0;
    switch (pass.entityKind) {
    case 2:
        code = HtmlEntityTable::entityNumber(name);
        break;
    case 3:
        code = htmlReaderParseCode(name, 1, 10);
        break;
    case 4:
        code = htmlReaderParseCode(name, 2, 16);
        break;
    default:
        break;
    }
    if (code >= 128 && code <= 159) {
        // The Windows code-page characters that pages refer to by their
        // byte: the document's encoding decides what they are.
        const char byte = static_cast<char>(code);
        if (inText) {
            characterDataHandler(&byte, 1, true);
        } else {
            converter->convert(pass.value, &byte, &byte + 1);
            converter->reset();
        }
    } else if (code != 0) {
        char utf8[8];
        const int length = ucs4ToUtf8(utf8, static_cast<KXUcs4Char>(code));
        if (inText) {
            characterDataHandler(utf8, static_cast<std::size_t>(length), false);
        } else {
            pass.value.append(utf8, static_cast<std::size_t>(length));
        }
    } else {
        const std::string text = "&" + name + ";";
        if (inText) {
            characterDataHandler(text.data(), text.size(), false);
        } else {
            pass.value += text;
        }
    }
    pass.reference.clear();
    pass.state = inText ? TEXT : ATTRIBUTE_VALUE;
}

void HtmlReader::readDocument(KXInputStream &stream) {
    if (!stream.open()) {
        return;
    }
    myContinuingPass = myIncremental && BookPartlyRead != 0;
    startDocumentHandler();

    Pass pass;
    std::vector<char> chunk(ChunkSize);
    std::size_t position = 0;
    if (myIncremental) {
        BookLoadingState = 1;
        if (myContinuingPass) {
            position = BookResumeOffset;
            if (position > 0) {
                stream.seek(static_cast<int>(position), false);
            }
        } else {
            BookReadBlocks = 0;
            BookResumeOffset = 0;
        }
    }
    const unsigned char *const stops = htmlReaderStops().stops;
    const std::size_t passStart = position;
    std::size_t lastSafeOffset = position;
    const int cardBefore = htmlReaderCardState();
    bool stopPending = false;
    bool endedEarly = false;
    std::size_t n = 0;
    do {
        // A load given up (a time limit passed, the reader went back) reads
        // no further; what was read so far is closed as usual.
        if (StopLoadingFlag != 0 || readsNoFurther()) {
            break;
        }
        n = stream.read(chunk.data(), ChunkSize);
        const char *bytes = chunk.data();
        std::size_t segment = 0;
        // The chunk's next "<" and "&" from where they were last looked
        // for; null until then.
        const char *nextTag = nullptr;
        const char *nextReference = nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            if (pass.state == TEXT) {
                // Most of a page is text: it runs on to the next tag or
                // reference without a step of the state machine a byte,
                // and a chunk is searched once for each of the two bytes.
                nextTag = htmlReaderNext(bytes, i, n, '<', nextTag);
                nextReference = htmlReaderNext(bytes, i, n, '&', nextReference);
                i = static_cast<std::size_t>(std::min(nextTag, nextReference) - bytes);
                if (i == n) {
                    break;
                }
            } else if (pass.state >= WAIT_END_OF_TAG && pass.state <= SKIP_TAG) {
                // Within a tag, the bytes that no state of it reads (those
                // of a name or a value) are passed over the same way.
                const unsigned char stop =
                    pass.state == ATTRIBUTE_VALUE
                        ? (pass.quoteCount == 1 ? StopInQuotedValue : StopInValue)
                    : pass.state == ATTRIBUTE_NAME ? StopInAttributeName
                                                   : StopAtTagEnd;
                while (i < n && (stops[static_cast<unsigned char>(bytes[i])] & stop) == 0) {
                    ++i;
                }
                if (i == n) {
                    break;
                }
            }
            // Not const: a quoted value read at once moves on to the byte
            // that ends it.
            char c = bytes[i];
            // The state the byte was read in; a tag begun in text and read
            // on within the step counts as begun before it.
            ReaderState before = pass.state;
            bool again;
            do {
                again = false;
                switch (pass.state) {
                case TEXT:
                    if (c == '<' || c == '&') {
                        if (!characterDataHandler(bytes + segment, i - segment, true)) {
                            pass.handlerStopped = true;
                            break;
                        }
                        segment = i + 1;
                        if (c == '<') {
                            pass.tag.offset = static_cast<int>(position - passStart + i);
                            pass.state = TAG_START;
                            // The tag's first byte is read on in this step,
                            // as the next one would, with less to decide.
                            if (i + 1 < n) {
                                before = TAG_START;
                                c = bytes[++i];
                                again = true;
                            }
                        } else {
                            pass.entityKind = 0;
                            pass.state = ENTITY_IN_TEXT;
                        }
                    }
                    break;
                case TAG_START:
                    if (c == '!') {
                        pass.state = COMMENT;
                        break;
                    }
                    pass.state = TAG_NAME;
                    // A name is a few letters: they are passed over here, and
                    // the byte that ends it is the next one the machine reads,
                    // in this step when the chunk holds it.
                    while (i + 1 < n && !htmlReaderEndsTagName(bytes[i + 1])) {
                        ++i;
                    }
                    if (i + 1 < n) {
                        c = bytes[++i];
                        again = true;
                    }
                    break;
                case TAG_NAME:
                    if (htmlReaderEndsTagName(c)) {
                        // A name within one chunk is taken from the chunk.
                        if (pass.name.empty()) {
                            pass.handlerStopped =
                                !takeTagName(pass, c, bytes + segment, i - segment);
                        } else {
                            pass.name.append(bytes + segment, i - segment);
                            pass.handlerStopped =
                                !takeTagName(pass, c, pass.name.data(), pass.name.size());
                        }
                        segment = i + 1;
                        if (pass.state == ATTRIBUTE_NAME && !pass.handlerStopped) {
                            // The first attribute's name is passed over, and
                            // the byte that ends it read, in this step too.
                            std::size_t next = i + 1;
                            while (next < n && (stops[static_cast<unsigned char>(bytes[next])] &
                                                StopInAttributeName) == 0) {
                                ++next;
                            }
                            if (next < n) {
                                i = next;
                                c = bytes[i];
                                again = true;
                            }
                        }
                    }
                    break;
                case WAIT_END_OF_TAG:
                case SKIP_TAG:
                    if (c == '>') {
                        segment = i + 1;
                        pass.state = TEXT;
                    }
                    break;
                case ATTRIBUTE_NAME:
                    if (c == '/' || c == '>' || c == '=' || htmlReaderIsSpace(c)) {
                        takeAttributeName(pass, bytes + segment, i - segment);
                        segment = i + 1;
                        if (c == '=') {
                            pass.state = ATTRIBUTE_VALUE;
                            bool plainAscii = false;
                            const std::size_t end =
                                quotedValueEnd(pass, stops, bytes, i + 1, n, plainAscii);
                            if (end != 0) {
                                // The bytes the value's states would have
                                // read one by one, to the same effect.
                                i = end;
                                c = bytes[i];
                                endAttributeValue(pass, bytes + segment, i - segment, plainAscii);
                                segment = i + 1;
                                pass.handlerStopped = !reportTag(pass, c);
                            }
                        } else {
                            pass.handlerStopped = !reportTag(pass, c);
                        }
                    }
                    break;
                case ATTRIBUTE_VALUE:
                    if (c == '"') {
                        if ((i == segment && pass.name.empty() && pass.value.empty()) ||
                            pass.quoteCount >= 1) {
                            ++pass.quoteCount;
                        }
                    } else if (c == '&') {
                        pass.name.append(bytes + segment, i - segment);
                        convertRaw(pass);
                        segment = i + 1;
                        pass.entityKind = 0;
                        pass.state = ENTITY_IN_ATTRIBUTE;
                    } else if (pass.quoteCount != 1 &&
                               (c == '/' || c == '>' || htmlReaderIsSpace(c))) {
                        endAttributeValue(pass, bytes + segment, i - segment);
                        segment = i + 1;
                        pass.handlerStopped = !reportTag(pass, c);
                    }
                    break;
                case COMMENT:
                    if (pass.commentBytes == 0 && c != '-') {
                        // "<!" and no comment: a declaration, read as a tag
                        // whose name begins with "!".
                        pass.state = TAG_NAME;
                        again = true;
                    } else if (pass.commentBytes == 2 && pass.comment[0] == '-' &&
                               pass.comment[1] == '-' && c == '>') {
                        segment = i + 1;
                        pass.commentBytes = 0;
                        pass.state = TEXT;
                    } else {
                        pass.comment[0] = pass.comment[1];
                        pass.comment[1] = c;
                        if (pass.commentBytes < 2) {
                            ++pass.commentBytes;
                        }
                    }
                    break;
                case ENTITY_IN_TEXT:
                case ENTITY_IN_ATTRIBUTE: {
                    const bool inText = pass.state == ENTITY_IN_TEXT;
                    bool goesOn = false;
                    switch (pass.entityKind) {
                    case 0:
                        if (c == '#') {
                            pass.entityKind = 1;
                            goesOn = true;
                        } else if (htmlReaderIsAlpha(c)) {
                            pass.entityKind = 2;
                            goesOn = true;
                        }
                        break;
                    case 1:
                        if (c == 'x' || c == 'X') {
                            pass.entityKind = 4;
                            goesOn = true;
                        } else if (htmlReaderIsDigit(c)) {
                            pass.entityKind = 3;
                            goesOn = true;
                        }
                        break;
                    default:
                        if (c == ';') {
                            pass.reference.append(bytes + segment, i - segment);
                            decodeReference(pass, inText);
                            segment = i + 1;
                            break;
                        }
                        goesOn = pass.entityKind == 2 ? htmlReaderIsAlpha(c) || htmlReaderIsDigit(c)
                                 : pass.entityKind == 3 ? htmlReaderIsDigit(c)
                                                        : htmlReaderIsHexDigit(c);
                        break;
                    }
                    if (goesOn && pass.reference.size() + (i - segment) > HtmlReaderMaxReference) {
                        goesOn = false;
                    }
                    if (!goesOn && pass.state != TEXT && pass.state != ATTRIBUTE_VALUE) {
                        // No reference: the "&" and what followed it are
                        // dropped, and this byte is read again as text.
                        pass.reference.clear();
                        pass.state = inText ? TEXT : ATTRIBUTE_VALUE;
                        segment = i;
                        again = true;
                    }
                    break;
                }
                }
            } while (again && !pass.handlerStopped);
            if (pass.handlerStopped) {
                break;
            }
            if (pass.state == TEXT && before != TEXT && before != ENTITY_IN_TEXT && c == '>') {
                lastSafeOffset = position + i + 1;
                if (stopPending && canEndPassHere()) {
                    endedEarly = true;
                    break;
                }
            }
        }
        if (pass.handlerStopped || endedEarly) {
            break;
        }
        if (segment < n) {
            switch (pass.state) {
            case TEXT:
                pass.handlerStopped = !characterDataHandler(bytes + segment, n - segment, true);
                break;
            case TAG_NAME:
            case ATTRIBUTE_NAME:
            case ATTRIBUTE_VALUE:
                pass.name.append(bytes + segment, n - segment);
                break;
            case ENTITY_IN_TEXT:
            case ENTITY_IN_ATTRIBUTE:
                pass.reference.append(bytes + segment, n - segment);
                break;
            default:
                break;
            }
            if (pass.handlerStopped) {
                break;
            }
        }
        position += n;
        if (myIncremental) {
            ++BookReadBlocks;
            if (!stopPending) {
                if (myContinuingPass) {
                    if (ReadingPassHooks::installed().processEvents != nullptr) {
                        ReadingPassHooks::installed().processEvents();
                    }
                    stopPending = BookLoadingState == 2;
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
                    stopPending = SavedParagraphIndex + 10 < ClosedParagraphCount;
                }
            }
            if (htmlReaderCardState() != cardBefore) {
                // The card went away or came: give up at the last tag end.
                TimerNeedFresh = 0;
                Sd_Data_Io_Error = 1;
                endedEarly = true;
                break;
            }
        }
    } while (n == ChunkSize);

    if (myIncremental) {
        BookLoadingState = 0;
        BookPartlyRead = endedEarly ? 1 : 0;
        BookResumeOffset = endedEarly ? lastSafeOffset : 0;
    }
    if (!pass.handlerStopped) {
        endDocumentHandler();
    }
    stream.close();
}
