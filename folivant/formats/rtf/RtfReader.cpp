/*
 * Turns RTF bytes into handler calls block by block, and can stop in one pass and go on in a later
 * one. readDocument() opens the file and calls parse(), which gives each block to parseBlock(), a
 * state machine whose state outlives the block. Keywords go through runKeyword() to their
 * commands, text through deliverText(), which sorts it by the group's destination. Braces push and
 * pop the group state, and closing reports what changed. A pass that ends early copies its
 * position to a static state, which the next pass over the same path restores before reading.
 */
#include "RtfReader.h"

#include <climits>
#include <vector>

#include "BookReader.h"
#include "HexDigit.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXUnicodeUtil.h"
#include "ReadingPassState.h"
#include "RtfAlignmentCommand.h"
#include "RtfCharCommand.h"
#include "RtfCodepageCommand.h"
#include "RtfCommand.h"
#include "RtfDestinationCommand.h"
#include "RtfFontPropertyCommand.h"
#include "RtfFontResetCommand.h"
#include "RtfFontSizeCommand.h"
#include "RtfNewParagraphCommand.h"
#include "RtfNumberingCommand.h"
#include "RtfPictureCommand.h"
#include "RtfSpecialCommand.h"
#include "RtfStyleCommand.h"
#include "RtfUnicodeCommand.h"
#include "RtfUnicodeFallbackCommand.h"

// Non-zero for a description pass: parse() then stops after a sample and leaves the global loading
// variables and the saved position alone.
int RtfReader::rtfDescriptionPass = 0;
// Bytes asked for at a time; parse() takes 0 as 1.
std::size_t RtfReader::blockSize = 4096;
// How many further blocks a stop that is due waits for a paragraph break.
int RtfReader::stopWaitBlocks = 16;

namespace {

// Bytes that end a run of plain text.
struct Delimiters {
    // Indexed by the byte as unsigned, since a plain char may be negative.
    bool table[256] = {};
    Delimiters() {
        table[static_cast<unsigned char>('\\')] = true;
        table[static_cast<unsigned char>('{')] = true;
        table[static_cast<unsigned char>('}')] = true;
        table[static_cast<unsigned char>('\n')] = true;
        table[static_cast<unsigned char>('\r')] = true;
    }
};
const Delimiters TextDelimiters;

inline bool isDelimiter(char c) {
    return TextDelimiters.table[static_cast<unsigned char>(c)];
}

inline bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading hexadecimal digits; none gives 0.
unsigned char hexByte(const std::string &digits) {
    int value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            break;
        }
        // "e9" gives 14 * 16 + 9 = 233.
        value = value * 16 + digit;
    }
    return static_cast<unsigned char>(value & 0xFF);
}

// A signed decimal number saturated to int; "-" alone gives 0.
int parameterValue(const std::string &text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
        // Held down at each digit, so a long run cannot overflow. The cap is one above INT_MAX
        // because INT_MIN has that magnitude.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Fills target up to limit and drops the rest silently: with a limit of 10 and 8 bytes held, 5
// more add 2. A token spread over several blocks stays within the limit this way.
void appendLimited(std::string &target, const char *begin, const char *end, std::size_t limit) {
    if (target.size() < limit) {
        const std::size_t room = limit - target.size();
        const std::size_t length = static_cast<std::size_t>(end - begin);
        target.append(begin, length < room ? length : room);
    }
}

// Stands in for codes out of range and for surrogate halves without a partner.
const unsigned ReplacementCharacter = 0xFFFD;

// Without a hook the state reads 0 each time, so parse() sees no change of card.
int cardDetectState() {
    const ReadingPassHooks &hooks = ReadingPassHooks::installed();
    return hooks.cardDetectState != nullptr ? hooks.cardDetectState() : 0;
}

} // namespace

RtfReader::RtfReader(const std::string &encoding) : EncodedTextReader(encoding) {}

RtfReader::~RtfReader() = default;

std::map<std::string, RtfCommand *> &RtfReader::keywordTable() {
    // Never freed, like the commands it holds: they serve every reader.
    static std::map<std::string, RtfCommand *> *const table =
        new std::map<std::string, RtfCommand *>();
    return *table;
}

RtfResumeState &RtfReader::savedState() {
    static RtfResumeState *const state = new RtfResumeState();
    return *state;
}

// insert() keeps the command registered first; a repeated keyword does not replace it.
void RtfReader::registerKeyword(const std::string &keyword, RtfCommand *command) {
    keywordTable().insert(std::make_pair(keyword, command));
}

void RtfReader::buildKeywordTable() {
    // Filled when the first document is opened; later documents find the table ready.
    if (!keywordTable().empty()) {
        return;
    }
    registerKeyword("*", new RtfSpecialCommand());
    registerKeyword("ansicpg", new RtfCodepageCommand());

    // One object serves all these names, as it holds nothing but its destination.
    RtfCommand *const ignored = new RtfDestinationCommand(DEST_IGNORED);
    static const char *const IgnoredDestinations[] = {
        "buptim",  "colortbl", "comment", "creatim",  "doccomm",  "fonttbl", "footer",
        "footerf", "footerl",  "footerr", "ftncn",    "ftnsep",   "ftnsepc", "header",
        "headerf", "headerl",  "headerr", "keywords", "operator", "printim", "private1",
        "revtim",  "rxe",      "subject", "tc",       "txe",      "xe",
    };
    for (const char *name : IgnoredDestinations) {
        registerKeyword(name, ignored);
    }
    registerKeyword("info", new RtfDestinationCommand(DEST_INFO));
    registerKeyword("title", new RtfDestinationCommand(DEST_TITLE));
    registerKeyword("author", new RtfDestinationCommand(DEST_AUTHOR));
    registerKeyword("pict", new RtfDestinationCommand(DEST_PICTURE));
    registerKeyword("stylesheet", new RtfDestinationCommand(DEST_STYLESHEET));
    registerKeyword("footnote", new RtfDestinationCommand(DEST_FOOTNOTE));

    RtfCommand *const newParagraph = new RtfNewParagraphCommand();
    registerKeyword("\n", newParagraph);
    registerKeyword("\r", newParagraph);
    registerKeyword("par", newParagraph);
    // A line break inside a paragraph starts a new one, and a tab is a tab:
    // dropped, they would join the words on both sides.
    registerKeyword("line", newParagraph);

    RtfCommand *const tab = new RtfCharCommand("\t");
    registerKeyword("\t", tab);
    registerKeyword("tab", tab);
    registerKeyword("_", new RtfCharCommand("-"));
    registerKeyword("\\", new RtfCharCommand("\\"));
    registerKeyword("{", new RtfCharCommand("{"));
    registerKeyword("}", new RtfCharCommand("}"));
    registerKeyword("bullet", new RtfCharCommand("\xE2\x80\xA2"));
    registerKeyword("endash", new RtfCharCommand("\xE2\x80\x93"));
    registerKeyword("emdash", new RtfCharCommand("\xE2\x80\x94"));
    // The no-break space, as UTF-8.
    registerKeyword("~", new RtfCharCommand("\xC2\xA0"));
    registerKeyword("enspace", new RtfCharCommand("\xE2\x80\x82"));
    registerKeyword("emspace", new RtfCharCommand("\xE2\x80\x83"));
    registerKeyword("lquote", new RtfCharCommand("\xE2\x80\x98"));
    registerKeyword("rquote", new RtfCharCommand("\xE2\x80\x99"));
    registerKeyword("ldblquote", new RtfCharCommand("\xE2\x80\x9C"));
    registerKeyword("rdblquote", new RtfCharCommand("\xE2\x80\x9D"));

    registerKeyword("jpegblip", new RtfPictureCommand("image/jpeg"));
    registerKeyword("pngblip", new RtfPictureCommand("image/png"));
    registerKeyword("s", new RtfStyleCommand());
    // The numbers are the alignment codes of RtfGroupState; "pard" goes back to 0.
    registerKeyword("qc", new RtfAlignmentCommand(3));
    registerKeyword("ql", new RtfAlignmentCommand(1));
    registerKeyword("qr", new RtfAlignmentCommand(2));
    registerKeyword("qj", new RtfAlignmentCommand(4));
    registerKeyword("pard", new RtfAlignmentCommand(0));
    registerKeyword("b", new RtfFontPropertyCommand(PROP_BOLD));
    registerKeyword("i", new RtfFontPropertyCommand(PROP_ITALIC));
    // "u" with a number is a Unicode character; underline is "ul" and
    // "ulnone".
    registerKeyword("ul", new RtfFontPropertyCommand(PROP_UNDERLINE));
    registerKeyword("ulnone", new RtfFontPropertyCommand(PROP_UNDERLINE, true));
    registerKeyword("u", new RtfUnicodeCommand());
    registerKeyword("uc", new RtfUnicodeFallbackCommand());
    registerKeyword("plain", new RtfFontResetCommand());
    registerKeyword("fs", new RtfFontSizeCommand());
    registerKeyword("pn", new RtfDestinationCommand(DEST_NUMBERING));
    registerKeyword("pntxtb", new RtfDestinationCommand(DEST_NUMBER_BEFORE));
    registerKeyword("pntxta", new RtfDestinationCommand(DEST_NUMBER_AFTER));
    // Both words mark a number that the writer put in as text, so the reader makes none for that
    // paragraph.
    RtfCommand *const numberText = new RtfDestinationCommand(DEST_NUMBER_TEXT);
    registerKeyword("pntext", numberText);
    registerKeyword("listtext", numberText);
    const struct {
        const char *keyword;
        RtfNumberingProperty property;
    } numberingWords[] = {
        {"pnlvlbody", NUMBERING_BODY},       {"pnlvlblt", NUMBERING_BULLET},
        {"pnlvlcont", NUMBERING_CONTINUED},  {"pndec", NUMBERING_DECIMAL},
        {"pnucltr", NUMBERING_UPPER_LETTER}, {"pnlcltr", NUMBERING_LOWER_LETTER},
        {"pnucrm", NUMBERING_UPPER_ROMAN},   {"pnlcrm", NUMBERING_LOWER_ROMAN},
        {"pnstart", NUMBERING_START},
    };
    for (const auto &word : numberingWords) {
        registerKeyword(word.keyword, new RtfNumberingCommand(word.property));
    }
}

// Tells whether this pass goes on from the saved position: it is no description pass, the last
// pass left something unread, and the path is the one that was saved.
bool RtfReader::continuesSavedPass(const std::string &filePath) {
    return rtfDescriptionPass == 0 && BookPartlyRead != 0 && savedState().filePath == filePath;
}

// The saved values belong to whichever document was saved last, so they mean something only while
// continuesSavedPass() holds for the path.
const RtfGroupState &RtfReader::resumedGroupState() {
    return savedState().groupState;
}

// False when the saved stop fell at the end of a block, which may be in the middle of a paragraph
// or even of a keyword.
bool RtfReader::resumesAtParagraphBreak() {
    return savedState().atParagraphBreak;
}

bool RtfReader::readDocument(const std::string &path) {
    filePath = path;
    stream = KXFile(path).openInputStream();
    if (stream.isNull() || !stream->open()) {
        if (continuesSavedPass(path)) {
            // The file went away (its card was taken out): no later pass
            // can read more of it, so none is to be started.
            BookPartlyRead = 0;
        }
        return false;
    }
    buildKeywordTable();
    // Done for a continued pass too: parse() then puts the saved state over the reset one.
    resetState();
    stopRequested = 0;
    const bool result = parse();
    // Cleared only now, since parse() judges by the stack whether the braces balanced.
    groupStack.clear();
    stream->close();
    return result;
}

// A new field that lives from one block to the next has to be added here, in saveState() and in
// restoreState(), or a continued pass goes on with a wrong value.
void RtfReader::resetState() {
    groupState = RtfGroupState();
    groupStack.clear();
    starPending = false;
    tokenizerState = PLAIN_TEXT;
    keyword.clear();
    parameter.clear();
    hexDigits.clear();
    binaryBytesLeft = 0;
    skipBinaryRun = false;
    // -1 means that no picture data has begun, as 0 is a possible offset.
    pictureStart = -1;
    unicodeFallbackLeft = 0;
    highSurrogate = 0;
    stopAtBreak = false;
    stoppedAtBreak = false;
    tooDeep = false;
    numbering = RtfParagraphNumbering();
}

// Copies the reader's position to the static state. The offset is that of the first byte the next
// pass is to read; half-read keywords, numbers and hex digits go with it, so a stop in the middle
// of a token loses nothing.
void RtfReader::saveState(std::size_t offset, bool atParagraphBreak) const {
    RtfResumeState &saved = savedState();
    saved.filePath = filePath;
    saved.offset = offset;
    saved.atParagraphBreak = atParagraphBreak;
    saved.groupState = groupState;
    saved.groupStack = groupStack;
    saved.tokenizerState = tokenizerState;
    saved.keyword = keyword;
    saved.parameter = parameter;
    saved.hexDigits = hexDigits;
    saved.binaryBytesLeft = binaryBytesLeft;
    saved.skipBinaryRun = skipBinaryRun;
    saved.starPending = starPending;
    saved.pictureStart = pictureStart;
    saved.pictureMimeType = pictureMimeType;
    saved.unicodeFallbackLeft = unicodeFallbackLeft;
    saved.highSurrogate = highSurrogate;
    saved.numbering = numbering;
}

// The counterpart of saveState(), except for the path, the offset and the paragraph break flag,
// which are read straight from the saved state.
void RtfReader::restoreState() {
    const RtfResumeState &saved = savedState();
    groupState = saved.groupState;
    groupStack = saved.groupStack;
    tokenizerState = saved.tokenizerState;
    keyword = saved.keyword;
    parameter = saved.parameter;
    hexDigits = saved.hexDigits;
    binaryBytesLeft = saved.binaryBytesLeft;
    skipBinaryRun = saved.skipBinaryRun;
    starPending = saved.starPending;
    pictureStart = saved.pictureStart;
    pictureMimeType = saved.pictureMimeType;
    unicodeFallbackLeft = saved.unicodeFallbackLeft;
    highSurrogate = saved.highSurrogate;
    numbering = saved.numbering;
}

// Reads block after block until the file ends, a stop is requested or there is a reason to break
// off. Only a full pass touches the global loading variables; a description pass just reads its
// sample.
bool RtfReader::parse() {
    const bool description = rtfDescriptionPass != 0;
    continuation = !description && continuesSavedPass(filePath);
    std::size_t offset = 0;
    int cardBefore = 0;
    if (!description) {
        if (continuation) {
            restoreState();
            offset = savedState().offset;
            // seek() takes an int, so a larger offset is not passed to it; the comparison below
            // decides by where the stream really stands.
            if (offset <= static_cast<std::size_t>(INT_MAX)) {
                stream->seek(static_cast<int>(offset), false);
            }
            if (stream->offset() != offset) {
                // The file is shorter than where the last pass stopped.
                BookPartlyRead = 0;
                BookLoadingState = 0;
                return false;
            }
        } else {
            // The block count starts over with a new reading and runs on through the passes that
            // continue it.
            BookReadBlocks = 0;
        }
        // Stays 1 while a full pass runs; every way out below sets it back to 0.
        BookLoadingState = 1;
        // The card's state at the start; any difference seen after a block ends the pass.
        cardBefore = cardDetectState();
    }

    const std::size_t size = blockSize > 0 ? blockSize : 1;
    std::vector<char> readBuffer(size);
    bool lastBlockFull = false;
    bool stopDue = false;
    int blocksWaited = 0;
    bool partlyRead = false;
    while (stopRequested == 0) {
        const std::size_t count = stream->read(readBuffer.data(), size);
        lastBlockFull = count == size;
        if (count == 0) {
            stopRequested = 1;
            break;
        }
        std::size_t stopOffset = 0;
        // stopOffset is used only when the result is BLOCK_STOPPED.
        const BlockResult result =
            parseBlock(readBuffer.data(), readBuffer.data() + count, offset, stopOffset);
        if (result == BLOCK_UNBALANCED) {
            // The document ends at the unmatched brace: nothing is left for
            // a later pass.
            if (!description) {
                BookLoadingState = 0;
                BookPartlyRead = 0;
            }
            return false;
        }
        if (result == BLOCK_STOPPED) {
            // The offset lies just behind the break's keyword, so the next pass does not read it
            // again; the flag tells that pass that the break was not reported.
            saveState(stopOffset, true);
            partlyRead = true;
            stopRequested = 1;
            break;
        }
        offset += count;

        if (description) {
            // Tested after whole blocks, so the sample may run past the limit by less than one
            // block.
            if (offset >= DescriptionPassSize) {
                break;
            }
            continue;
        }
        ++BookReadBlocks;
        // Once due, a stop stays due, and neither hook below is called again in this pass.
        if (!stopDue) {
            if (continuation) {
                if (ReadingPassHooks::installed().processEvents != nullptr) {
                    ReadingPassHooks::installed().processEvents();
                }
                // A value of 2, set while the events are processed, asks a continued pass to stop.
                stopDue = BookLoadingState == 2;
            } else {
                // With no saved place, the first pass loads enough for the opening pages by taking
                // paragraph 60 as the place.
                if (SavedParagraphIndex == 0) {
                    SavedParagraphIndex = 60;
                }
                // A book opened again far into it is read up to its place here:
                // a key pressed meanwhile is taken and answered, and acted on
                // once that page is up.
                if (ReadingPassHooks::installed().takeInput != nullptr) {
                    ReadingPassHooks::installed().takeInput();
                }
                // Due when more than ten paragraphs beyond the place are closed: for 60, from a
                // count of 71 on.
                stopDue = SavedParagraphIndex + 10 < ClosedParagraphCount;
            }
            // From now on breakParagraph() ends the block at the next break in the main text, so
            // the following pass starts with a fresh paragraph.
            stopAtBreak = stopDue;
        }
        if (cardDetectState() != cardBefore) {
            // The card went away or came: give up where the block ends.
            TimerNeedFresh = 0;
            Sd_Data_Io_Error = 1;
            // The block has been parsed to its end, so a later pass can go on right behind it.
            saveState(offset, false);
            partlyRead = true;
            stopRequested = 1;
            break;
        }
        // The first test belongs to the block that made the stop due; with 16 blocks to wait, the
        // 17th test ends the pass.
        if (stopDue && blocksWaited++ >= stopWaitBlocks) {
            // No paragraph break came: stop where the block ends.
            saveState(offset, false);
            // A short block means that the file ended here and no later pass is needed; after a
            // full one there may be more.
            partlyRead = lastBlockFull;
            stopRequested = 1;
            break;
        }
    }

    stopAtBreak = false;
    if (!description) {
        BookLoadingState = 0;
        BookPartlyRead = partlyRead ? 1 : 0;
        if (partlyRead) {
            // Each path that sets partlyRead has saved the state before, so this offset is the one
            // of this pass.
            BookResumeOffset = savedState().offset;
        }
        // A pass that stops inside an open group gives false here; BookPartlyRead is what tells
        // that more is to come.
        return groupStack.empty();
    }
    // A description pass that reached the end of the file or was stopped succeeds whatever groups
    // are open; one cut off at its size limit needs them closed.
    return stopRequested != 0 || groupStack.empty();
}

bool RtfReader::fallbackSkipped() {
    if (unicodeFallbackLeft > 0) {
        --unicodeFallbackLeft;
        return true;
    }
    return false;
}

// Runs the state machine over one block. p is the next byte and runStart the first one not yet
// used up, so each state has to move runStart on when it finishes a token. The state and any
// partial token are kept in members, which lets a token split between two blocks read as one.
RtfReader::BlockResult RtfReader::parseBlock(const char *begin, const char *end,
                                             std::size_t blockOffset, std::size_t &stopOffset) {
    const char *p = begin;
    const char *runStart = begin;
    // The file offset of a place in this block: in a block that starts at 8192, the tenth byte is
    // at 8201.
    auto offsetOf = [begin, blockOffset](const char *at) {
        return blockOffset + static_cast<std::size_t>(at - begin);
    };
    // Plain text is in the document's code page and goes out marked for conversion; an empty run
    // is not delivered.
    auto deliverRun = [this, &runStart](const char *at) {
        if (at > runStart) {
            deliverText(runStart, static_cast<std::size_t>(at - runStart), true);
        }
    };

    while (p < end) {
        switch (tokenizerState) {
        case PLAIN_TEXT: {
            if (unicodeFallbackLeft > 0 || (groupState.inPictureData && pictureStart < 0)) {
                // One byte at a time while it matters which byte it is.
                if (!isDelimiter(*p)) {
                    if (unicodeFallbackLeft > 0) {
                        deliverRun(p);
                        --unicodeFallbackLeft;
                        runStart = p + 1;
                    } else {
                        // The data starts at the first byte that is no delimiter, so line ends
                        // ahead of it are left out. runStart stays where it is: the same bytes
                        // also go out as text under the picture destination.
                        pictureStart = static_cast<long long>(offsetOf(p));
                    }
                    ++p;
                    continue;
                }
            } else {
                while (p < end && !isDelimiter(*p)) {
                    ++p;
                }
                if (p == end) {
                    continue;
                }
            }
            const char c = *p;
            // The delimiter ends the run without being part of it. A line end matches none of the
            // cases below, so it is dropped and the text goes on.
            deliverRun(p);
            ++p;
            runStart = p;
            if (c == '\\') {
                keyword.clear();
                tokenizerState = CONTROL_WORD;
            } else if (c == '{') {
                if (!openGroup()) {
                    stopOffset = offsetOf(p);
                    return BLOCK_UNBALANCED;
                }
            } else if (c == '}') {
                // The offset of the brace itself, so that a picture's length does not include it.
                if (!closeGroup(offsetOf(p - 1))) {
                    return BLOCK_UNBALANCED;
                }
            }
            break;
        }
        case CONTROL_WORD: {
            while (p < end && isLetter(*p)) {
                ++p;
            }
            if (p == end) {
                continue;
            }
            const char c = *p;
            // No letter was gathered, here or in the block before, so this character is a symbol
            // such as \~ or \{, or it begins a hex escape.
            if (keyword.empty() && p == runStart) {
                ++p;
                runStart = p;
                if (c == '\'') {
                    tokenizerState = HEX_ESCAPE;
                    break;
                }
                tokenizerState = PLAIN_TEXT;
                if (!fallbackSkipped()) {
                    runKeyword(std::string(1, c), std::nullopt);
                }
            } else {
                appendLimited(keyword, runStart, p, MaxKeywordLength);
                if (c == '-' || isDigit(c)) {
                    // runStart stays on the sign or first digit, which belongs to the number; p
                    // steps over it because the next state's loop accepts digits only.
                    runStart = p;
                    ++p;
                    parameter.clear();
                    tokenizerState = CONTROL_PARAMETER;
                    break;
                }
                tokenizerState = PLAIN_TEXT;
                // One blank ends the word and is swallowed; a second one is text.
                if (c == ' ') {
                    ++p;
                }
                runStart = p;
                if (!fallbackSkipped()) {
                    runKeyword(keyword, std::nullopt);
                }
            }
            break;
        }
        case CONTROL_PARAMETER: {
            while (p < end && isDigit(*p)) {
                ++p;
            }
            if (p == end) {
                continue;
            }
            // Digits from an earlier block are already in parameter: "-1" there and "2" here give
            // -12.
            appendLimited(parameter, runStart, p, MaxParameterLength);
            const int value = parameterValue(parameter);
            parameter.clear();
            if (*p == ' ') {
                ++p;
            }
            runStart = p;
            // The bytes of a binary run may be braces or backslashes, so they are passed by count
            // and not parsed. Without a positive count the word is handled like any other.
            if (keyword == "bin" && value > 0) {
                // A binary run stands for one character where it replaces a
                // Unicode one.
                skipBinaryRun = fallbackSkipped();
                binaryBytesLeft = value;
                tokenizerState = BINARY_DATA;
                break;
            }
            tokenizerState = PLAIN_TEXT;
            if (!fallbackSkipped()) {
                runKeyword(keyword, value);
            }
            break;
        }
        case HEX_ESCAPE: {
            while (p < end && hexDigits.size() < 2) {
                // The first digit waits in hexDigits when the block ends between the two.
                hexDigits.push_back(*p++);
            }
            if (hexDigits.size() < 2) {
                continue;
            }
            const char byte = static_cast<char>(hexByte(hexDigits));
            hexDigits.clear();
            runStart = p;
            tokenizerState = PLAIN_TEXT;
            if (!fallbackSkipped()) {
                // The byte is in the document's code page. The bytes of one multi-byte character
                // can come in separate calls, so a receiver that converts them has to join the
                // calls.
                deliverText(&byte, 1, true);
            }
            break;
        }
        case BINARY_DATA: {
            const std::size_t available = static_cast<std::size_t>(end - p);
            // Takes what this block has and leaves the rest: a run of 10000 bytes goes on over
            // several blocks of 4096.
            const std::size_t take = static_cast<std::size_t>(binaryBytesLeft) < available
                                         ? static_cast<std::size_t>(binaryBytesLeft)
                                         : available;
            if (!skipBinaryRun) {
                deliverText(p, take, true);
            }
            p += take;
            binaryBytesLeft -= static_cast<int>(take);
            if (binaryBytesLeft == 0) {
                skipBinaryRun = false;
                tokenizerState = PLAIN_TEXT;
            }
            runStart = p;
            break;
        }
        default:
            tokenizerState = PLAIN_TEXT;
            break;
        }
        // Tested after each finished token, so nothing behind the break is parsed in this pass.
        // runStart is then the first unread byte, where the next pass begins.
        if (stoppedAtBreak) {
            stoppedAtBreak = false;
            stopOffset = offsetOf(runStart);
            return BLOCK_STOPPED;
        }
    }

    // What is pending goes on in the next block.
    if (tokenizerState == PLAIN_TEXT) {
        // Text may be cut anywhere and goes out now; the beginning of a keyword or number means
        // nothing until it is complete, so it is kept.
        deliverRun(end);
    } else if (tokenizerState == CONTROL_WORD) {
        appendLimited(keyword, runStart, end, MaxKeywordLength);
    } else if (tokenizerState == CONTROL_PARAMETER) {
        appendLimited(parameter, runStart, end, MaxParameterLength);
    }
    return BLOCK_DONE;
}

// Pushes the state that closeGroup() will bring back and lets the inner group go on with a copy of
// it. At MaxGroupDepth it returns false, and parse() ends the document there as it does for an
// unmatched brace.
bool RtfReader::openGroup() {
    if (groupStack.size() >= MaxGroupDepth) {
        return false;
    }
    groupStack.push_back(groupState);
    // Cleared after the push, so the picture group has its own flag again when this group closes.
    groupState.inPictureData = false;
    // A Unicode character's stand-ins end with its group.
    unicodeFallbackLeft = 0;
    return true;
}

// Ends a group in a fixed order: the picture is handed over, the destination change is reported
// while the inner state is still in force, the outer state comes back, and then the formatting
// handlers run. Returns false for a brace that closes nothing.
bool RtfReader::closeGroup(std::size_t braceOffset) {
    unicodeFallbackLeft = 0;
    if (pictureStart >= 0) {
        const std::size_t start = static_cast<std::size_t>(pictureStart);
        pictureStart = -1;
        // Data from offset 500 to a brace at 2500 gives a length of 2000, counting any line breaks
        // between the digits.
        handlePicture(pictureMimeType, filePath, start, braceOffset - start);
    }
    if (groupStack.empty()) {
        return false;
    }
    const RtfGroupState top = groupStack.back();
    if (top.destination != groupState.destination) {
        // The inner destination is left before the outer one is entered.
        handleDestinationChange(static_cast<RtfDestination>(groupState.destination), false);
        handleDestinationChange(static_cast<RtfDestination>(top.destination), true);
    }
    const RtfGroupState before = groupState;
    groupState = top;
    groupStack.pop_back();
    // The groups for the text before and after the number close back into the numbering group, so
    // only the end of that group itself finishes the description.
    if (before.destination == DEST_NUMBERING && groupState.destination != DEST_NUMBERING) {
        numbering.finishDescription();
    }
    // The whole outer state is in force before the first of these handlers runs, so each can read
    // any property and not just its own.
    if (before.italic != groupState.italic) {
        handleFontPropertyChange(PROP_ITALIC);
    }
    if (before.bold != groupState.bold) {
        handleFontPropertyChange(PROP_BOLD);
    }
    if (before.underline != groupState.underline) {
        handleFontPropertyChange(PROP_UNDERLINE);
    }
    if (before.alignment != groupState.alignment) {
        handleAlignmentChange();
    }
    if (before.fontSize != groupState.fontSize) {
        handleFontSizeChange();
    }
    return true;
}

// Takes effect once the current block is parsed, as parse() looks at the flag only between blocks.
// The request alone saves no position to continue from.
void RtfReader::stopReading() {
    stopRequested = 1;
}

// Sorts text by the group's destination: ignored text is dropped, the text around a number goes to
// the numbering, and the rest reaches handleText(). In the main text, a number made for the
// paragraph goes out ahead of its first characters.
void RtfReader::deliverText(const char *data, std::size_t length, bool needsConversion) {
    switch (groupState.destination) {
    case DEST_IGNORED:
    case DEST_NUMBERING:
        return;
    case DEST_NUMBER_BEFORE:
        numbering.addTextBefore(data, length, needsConversion);
        return;
    case DEST_NUMBER_AFTER:
        numbering.addTextAfter(data, length, needsConversion);
        return;
    case DEST_MAIN: {
        RtfParagraphNumbering::Pieces number;
        // The length is tested first because takeNumber() moves the count on: empty text must not
        // use up a number.
        if (length > 0 && numbering.takeNumber(number)) {
            for (const auto &piece : number) {
                // Each piece has its own flag, as the number is made here while the text around it
                // may be in the document's code page.
                handleText(piece.first.data(), piece.first.size(), piece.second);
            }
        }
        break;
    }
    default:
        break;
    }
    handleText(data, length, needsConversion);
}

// Looks a word or symbol up and runs its command. In an ignored group nothing runs, so a
// destination keyword nested in it cannot make its text visible again.
void RtfReader::runKeyword(const std::string &word, std::optional<int> value) {
    // Taken and cleared before anything else, so the mark reaches just the one keyword after it,
    // even in an ignored group.
    const bool star = starPending;
    starPending = false;
    if (groupState.destination == DEST_IGNORED) {
        return;
    }
    // In a footnote or another destination "pard" leaves the main text's list in force.
    if (word == "pard" && groupState.destination == DEST_MAIN) {
        numbering.endDescription();
    }
    const std::map<std::string, RtfCommand *> &table = keywordTable();
    const auto found = table.find(word);
    if (found == table.end()) {
        // An unknown word behind the mark turns the whole group off. Without the mark only the
        // word is passed over, and the group's text still counts.
        if (star) {
            groupState.destination = DEST_IGNORED;
        }
        return;
    }
    found->second->run(*this, value);
}

void RtfReader::breakParagraph() {
    if (groupState.destination == DEST_MAIN) {
        // Done before a possible stop, so the saved numbering already stands at the next
        // paragraph.
        numbering.breakParagraph();
    }
    if (stopAtBreak && groupState.destination == DEST_MAIN) {
        // The break is not reported in this pass: parseBlock() sees the flag and ends, and the
        // next pass learns of it from the saved state. A break outside the main text does not stop
        // the pass.
        stoppedAtBreak = true;
        return;
    }
    handleParagraphBreak();
}

// Takes the code as a signed 16-bit number or as a plain one: -3913 means 65536 - 3913 = 61623.
// Surrogate halves are joined to one character, and what is out of range becomes the replacement
// character.
void RtfReader::deliverUnicode(int code) {
    unsigned value = code < 0 ? static_cast<unsigned>(code + 65536) : static_cast<unsigned>(code);
    if (code < -32768 || value > 0x10FFFF) {
        value = ReplacementCharacter;
    }
    unicodeFallbackLeft = groupState.unicodeFallbackCount;
    // Holds the longest case, a three-byte replacement character and a four-byte one after it.
    char out[8];
    std::size_t length = 0;
    // A high half waits, over a block's end if need be, until the next code shows whether its
    // partner follows. One that was still waiting goes out as a replacement character.
    if (value >= 0xD800 && value <= 0xDBFF) {
        if (highSurrogate != 0) {
            length = static_cast<std::size_t>(ucs4ToUtf8(out, ReplacementCharacter));
        }
        highSurrogate = value;
    } else {
        if (value >= 0xDC00 && value <= 0xDFFF) {
            // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            value = highSurrogate != 0
                        ? 0x10000 + ((highSurrogate - 0xD800) << 10) + (value - 0xDC00)
                        : ReplacementCharacter;
        } else if (highSurrogate != 0) {
            // The waiting half found no partner, so its replacement goes ahead of this character.
            length = static_cast<std::size_t>(ucs4ToUtf8(out, ReplacementCharacter));
        }
        highSurrogate = 0;
        length += static_cast<std::size_t>(ucs4ToUtf8(out + length, value));
    }
    // Nothing goes out while a first high half is merely held.
    if (length > 0) {
        deliverText(out, length, false);
    }
}
