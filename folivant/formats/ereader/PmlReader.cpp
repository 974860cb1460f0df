/*
 * Runs a state machine over the byte stream and reports text, line ends and tags through virtual
 * calls. The parse state, tag name, parameter and escape digits live in members, so a tag or
 * escape cut by the end of a block goes on in the next one. parseBlock finds the pieces,
 * processTag flips the matching state field and then calls the subclass, and writeText and
 * writeCharacter deliver what is to be shown. readDocument must reset the state before the first
 * block and call finishDocument after the last, because a bare tag is acted on no sooner than the
 * byte after it.
 */
#include "PmlReader.h"

#include <vector>

#include "Cp1252Characters.h"
#include "HexDigit.h"
#include "KXEncodingConverter.h"
#include "KXInputStream.h"

namespace {

constexpr std::size_t BlockSize = 4096;
// A parameter without its closing quote would swallow the rest of the
// book; what it collects is bounded, the search for the quote is not.
constexpr std::size_t MaxParameterLength = 4096;
constexpr int DefaultIndentPercent = 5;

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number before the percent sign: blanks and a sign may lead, the first
// other character ends it, no digits give 0; kept to 16 bits.
std::uint16_t indentValue(const std::string &parameter) {
    // "50%" gives 50 and "-5%" gives 65531, the 16-bit form of -5. Without a percent sign the
    // default of 5 is taken, so "50" gives 5, as does the bare t tag with its empty parameter.
    const std::size_t percent = parameter.find('%');
    if (parameter.empty() || percent == std::string::npos) {
        return DefaultIndentPercent;
    }
    std::size_t i = 0;
    while (i < percent && (parameter[i] == ' ' || parameter[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < percent && (parameter[i] == '-' || parameter[i] == '+')) {
        negative = parameter[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < percent && isDecimalDigit(parameter[i]); ++i) {
        // Masking at every digit keeps the product within 32 bits however long the number is;
        // 70000 ends as 4464.
        value = (value * 10 + static_cast<std::uint32_t>(parameter[i] - '0')) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(negative ? (0x10000 - value) & 0xFFFF : value);
}

} // namespace

PmlReader::PmlReader(const std::string &encoding) : EncodedTextReader(encoding) {}

PmlReader::~PmlReader() = default;

void PmlReader::resetState() {
    myBold = myItalic = myUnderline = myUpperCase = false;
    mySubscript = mySuperscript = false;
    myAlignment = ALIGN_NONE;
    myFontSize = SIZE_NORMAL;
    myIndentPercent = 0;
    myIndentOn = false;
    myOldBold = myFootnoteLinkOpen = myInternalLinkOpen = myInvisible = false;
    myChapterTitleTag = 0;
    myParseState = TEXT;
    myTagName.clear();
    myTagNameLeft = 0;
    myParameter.clear();
    myQuoteSeen = false;
    myHexEscape = false;
    myEscapeDigits.clear();
    myPendingHighSurrogate = 0;
}

bool PmlReader::readDocument(KXInputStream &stream) {
    resetState();
    converter->reset();
    std::vector<char> buffer(BlockSize);
    for (;;) {
        const std::size_t length = stream.read(buffer.data(), BlockSize);
        if (length == 0) {
            break;
        }
        parseBlock(buffer.data(), length);
    }
    finishDocument();
    return false;
}

void PmlReader::parseBlock(const char *block, std::size_t length) {
    // Marks the first byte of text not yet written, so a plain run goes out in one call; the
    // branches that consume markup move it past what they took.
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < length) {
        const char c = block[i];
        switch (myParseState) {
        case TEXT:
            if (c == '\n') {
                writeText(block + start, i - start);
                // writeText does nothing for an empty run, so a high surrogate standing right
                // before the line end is settled here, ahead of the new paragraph.
                settleSurrogate();
                newLine();
                start = i + 1;
            } else if (c == '\\') {
                writeText(block + start, i - start);
                myTagName.clear();
                myTagNameLeft = 0;
                myParseState = TAG_NAME;
                start = i + 1;
            }
            ++i;
            break;
        case TAG_NAME:
            if (myTagName.empty()) {
                if (c == '\\') {
                    writeText("\\", 1);
                    myParseState = TEXT;
                } else if (c == 'a' || c == 'U') {
                    myHexEscape = c == 'U';
                    myEscapeDigits.clear();
                    myParseState = ESCAPE;
                } else {
                    const int nameLength = tagNameLength(c);
                    if (nameLength == 0) {
                        // An unknown letter is dropped together with its backslash.
                        myParseState = TEXT;
                    } else {
                        myTagName.assign(1, c);
                        myTagNameLeft = static_cast<std::size_t>(nameLength - 1);
                    }
                }
                start = ++i;
            } else if (myTagNameLeft > 0) {
                myTagName += c;
                --myTagNameLeft;
                start = ++i;
            } else if (c == '=') {
                myParameter.clear();
                myQuoteSeen = false;
                myParseState = TAG_PARAMETER;
                start = ++i;
            } else {
                // The byte after a complete name is text again.
                processTag(myTagName, std::string());
                myParseState = TEXT;
                // The byte is not consumed but looked at again as text, so in "\b\i" the second
                // backslash ends the first tag and also begins the next.
                start = i;
            }
            break;
        case TAG_PARAMETER:
            // Bytes before the opening quote are skipped. Inside the quotes a line end or a
            // backslash is plain parameter data.
            if (c == '"') {
                if (myQuoteSeen) {
                    processTag(myTagName, myParameter);
                    myParseState = TEXT;
                } else {
                    myQuoteSeen = true;
                }
            } else if (myQuoteSeen && myParameter.size() < MaxParameterLength) {
                myParameter += c;
            }
            start = ++i;
            break;
        case ESCAPE: {
            const bool digit = myHexEscape ? hexDigitValue(c) >= 0 : isDecimalDigit(c);
            if (digit) {
                myEscapeDigits += c;
                start = ++i;
                // Exactly three or four digits are taken: "\a0651" is the character 65 followed by
                // the text "1".
                if (myEscapeDigits.size() == (myHexEscape ? 4u : 3u)) {
                    finishEscape();
                    myParseState = TEXT;
                }
            } else {
                // Too few digits: no escape, the digits stay as text.
                writeText(myEscapeDigits.data(), myEscapeDigits.size());
                myParseState = TEXT;
                start = i;
            }
            break;
        }
        }
    }
    if (myParseState == TEXT && start < length) {
        writeText(block + start, length - start);
    }
}

void PmlReader::finishDocument() {
    // A complete name at the very end had no following byte to set it off, so its tag is processed
    // now. A half-read name or an unclosed parameter is dropped.
    if (myParseState == TAG_NAME && !myTagName.empty() && myTagNameLeft == 0) {
        processTag(myTagName, std::string());
    } else if (myParseState == ESCAPE) {
        writeText(myEscapeDigits.data(), myEscapeDigits.size());
    }
    myParseState = TEXT;
    settleSurrogate();
    std::string rest;
    converter->flush(rest);
    if (!rest.empty()) {
        addCharData(rest.data(), rest.size(), false);
    }
}

void PmlReader::writeText(const char *data, std::size_t length, bool convert) {
    // Returning before settleSurrogate matters: the backslash between two \U escapes writes an
    // empty run, and settling then would split a surrogate pair.
    if (length == 0) {
        return;
    }
    settleSurrogate();
    if (!myInvisible) {
        addCharData(data, length, convert);
    }
}

void PmlReader::writeCharacter(KXUcs4Char ch) {
    if (ch == 0 || myInvisible) {
        return;
    }
    char encoded[4];
    const int length = ucs4ToUtf8(encoded, ch);
    addCharData(encoded, static_cast<std::size_t>(length), false);
}

void PmlReader::settleSurrogate() {
    if (myPendingHighSurrogate != 0) {
        myPendingHighSurrogate = 0;
        writeCharacter(0xFFFD);
    }
}

void PmlReader::finishEscape() {
    if (!myHexEscape) {
        // Three decimal digits are certain here, so the conversion cannot fail, but they reach
        // 999; a code above 255 becomes the replacement character.
        const int code = std::stoi(myEscapeDigits);
        settleSurrogate();
        writeCharacter(code <= 0xFF ? Cp1252Characters::character(static_cast<unsigned char>(code))
                                    : 0xFFFD);
        return;
    }
    KXUcs4Char unit = 0;
    for (char c : myEscapeDigits) {
        unit = unit << 4 | static_cast<KXUcs4Char>(hexDigitValue(c));
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF && myPendingHighSurrogate != 0) {
        const KXUcs4Char high = myPendingHighSurrogate;
        myPendingHighSurrogate = 0;
        // For \UD83D\UDE00 the high half gives 0x3D << 10 = 0xF400 and the low half 0x200, which
        // with 0x10000 make 0x1F600.
        writeCharacter(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        return;
    }
    settleSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        myPendingHighSurrogate = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        writeCharacter(0xFFFD);
    } else {
        writeCharacter(unit);
    }
}

// Gives the length of the tag's name, or 0 for a character that starts none. Letters that
// processTag ignores have a length as well, so that a parameter after them is taken as one and not
// shown as text.
int PmlReader::tagNameLength(char c) {
    switch (c) {
    case '-':
    case 'B':
    case 'I':
    case 'Q':
    case 'T':
    case 'b':
    case 'c':
    case 'i':
        return 1;
    case 'C':
    case 'F':
    case 'S':
    case 'X':
        return 2;
    default:
        return c >= 'k' && c <= 'x' ? 1 : 0;
    }
}

void PmlReader::processTag(const std::string &name, const std::string &parameter) {
    settleSurrogate();
    switch (name[0]) {
    case 'b':
        myOldBold = !myOldBold;
        toggleFontProperty(FONT_BOLD);
        break;
    case 'B':
        // Inside an open b pair the B tag has no effect, so it cannot end that bold early.
        if (!myOldBold) {
            toggleFontProperty(FONT_BOLD);
        }
        break;
    case 'i':
        toggleFontProperty(FONT_ITALIC);
        break;
    case 'u':
        toggleFontProperty(FONT_UNDERLINE);
        break;
    case 'S':
        if (name == "Sb") {
            toggleFontProperty(FONT_SUBSCRIPT);
        } else if (name == "Sp") {
            toggleFontProperty(FONT_SUPERSCRIPT);
        }
        break;
    case 'k':
        myUpperCase = !myUpperCase;
        toggleFontSize(SIZE_SMALL);
        break;
    case 's':
        toggleFontSize(SIZE_SMALL);
        break;
    case 'l':
        toggleFontSize(SIZE_LARGE);
        break;
    case 'n':
        toggleFontSize(SIZE_NORMAL);
        break;
    case 'c':
        toggleAlignment(ALIGN_CENTER);
        break;
    case 'r':
        toggleAlignment(ALIGN_RIGHT);
        break;
    case 't':
        toggleIndent(std::string());
        break;
    case 'T':
        toggleIndent(parameter);
        // The indent holds for the one paragraph just started: with indent off, "50%" starts it at
        // 50, and clearing the flag leaves the next paragraph without.
        myIndentOn = false;
        break;
    case 'p':
        newPage();
        break;
    case 'x':
    case 'X':
        toggleChapterTitleTag(name[0]);
        break;
    case 'm':
        addImageReference(parameter);
        break;
    case 'q':
        toggleLink(15, parameter);
        break;
    case 'Q':
        addLinkLabel(parameter);
        break;
    case 'F':
        toggleLink(16, parameter);
        break;
    case 'v':
        myInvisible = !myInvisible;
        break;
    default:
        // Chapter marks, page anchors and the like carry nothing shown.
        break;
    }
}

void PmlReader::toggleFontProperty(PmlFontProperty property) {
    switch (property) {
    case FONT_BOLD:
        myBold = !myBold;
        break;
    case FONT_ITALIC:
        myItalic = !myItalic;
        break;
    case FONT_UNDERLINE:
        myUnderline = !myUnderline;
        break;
    case FONT_SUBSCRIPT:
        mySubscript = !mySubscript;
        break;
    case FONT_SUPERSCRIPT:
        mySuperscript = !mySuperscript;
        break;
    }
    applyFontProperty(property);
}

void PmlReader::toggleAlignment(int alignment) {
    // The same tag again switches back to none, while a different one takes over at once: center
    // then right gives right. A new paragraph begins either way, even in the middle of a line.
    myAlignment = myAlignment == alignment ? ALIGN_NONE : alignment;
    startStyledParagraph();
}

void PmlReader::toggleFontSize(int size) {
    myFontSize = myFontSize == size ? SIZE_NORMAL : size;
    applyFontSize();
}

void PmlReader::toggleLink(int kind, const std::string &parameter) {
    // The flag is flipped first, so addLink gets the state after the tag. "#ch1" is passed as
    // "ch1"; an empty or one-character parameter goes on as it is, which covers a closing tag
    // without parameter.
    if (kind == 15) {
        myInternalLinkOpen = !myInternalLinkOpen;
        // The target is written with a leading "#".
        addLink(kind, parameter.size() > 1 ? parameter.substr(1) : parameter, myInternalLinkOpen);
    } else {
        myFootnoteLinkOpen = !myFootnoteLinkOpen;
        addLink(kind, parameter, myFootnoteLinkOpen);
    }
}

// The x tags mark titles that start a page, the Xn tags (n the level)
// titles within one; either tag ends a title opened by the other, so that
// a title never swallows the text after it. A page start makes no entry of
// its own: both begin and end a paragraph alike.
void PmlReader::toggleChapterTitleTag(char tag) {
    const bool on = myChapterTitleTag == 0;
    myChapterTitleTag = on ? tag : 0;
    toggleChapterTitle(on);
    // On closing, the text that follows needs a paragraph of its own; on opening,
    // toggleChapterTitle has the title's paragraph to start.
    if (!on) {
        startStyledParagraph();
    }
}

void PmlReader::toggleIndent(const std::string &parameter) {
    const std::uint16_t value = indentValue(parameter);
    // Reads the flag before it is flipped: with indent on, the value is ignored and the indent
    // goes to 0.
    myIndentPercent = myIndentOn ? 0 : value;
    myIndentOn = !myIndentOn;
    startStyledParagraph();
}
