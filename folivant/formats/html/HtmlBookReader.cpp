/*
 * Fills a book model from the tags and text of an HTML page. Each tag is looked up by name and run
 * as an action object, made on first use and then kept. The text handler consults shared fields
 * such as ignoreDataCounter, isPreformatted and listItemStarted to choose what happens to the next
 * piece of text. A book may be read in several passes: canEndPassHere tells where one may stop,
 * endDocumentHandler saves what must survive, and startDocumentHandler takes it up again.
 */
#include "HtmlBookReader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "DummyHtmlTagAction.h"
#include "HtmlBreakTagAction.h"
#include "HtmlControlTagAction.h"
#include "HtmlHeaderTagAction.h"
#include "HtmlHrefTagAction.h"
#include "HtmlIgnoreTagAction.h"
#include "HtmlImageTagAction.h"
#include "HtmlListItemTagAction.h"
#include "HtmlListTagAction.h"
#include "HtmlPreTagAction.h"
#include "HtmlStyleTagAction.h"
#include "HtmlTableTagAction.h"
#include "KXEncodingConverter.h"
#include "PlainTextFormatOptions.h"
#include "StyleSheetParser.h"

namespace {

// Accepts the space and the ASCII controls from tab to carriage return, whatever the locale. Bytes
// of multibyte characters are not blank.
bool htmlBookReaderIsBlank(char c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// What a pass that ended early leaves to the next pass of the same book,
// so that the next one goes on as one pass would have.
struct HtmlBookReaderResumeState {
    std::deque<int> listNumberStack;
    bool textStarted = false;
    bool insideTable = false;
};

// One state serves the whole process, so a continuing pass takes up whatever the last incremental
// pass stored.
HtmlBookReaderResumeState &htmlBookReaderResumeState() {
    static HtmlBookReaderResumeState state;
    return state;
}

} // namespace

HtmlBookReader::HtmlBookReader(const std::string &baseDirectoryPath, BookModel &model,
                               const PlainTextFormatOptions &format, const std::string &encoding)
    : HtmlReader(encoding), bookReader(model), baseDirectoryPath(baseDirectoryPath),
      format(format) {}

HtmlBookReader::~HtmlBookReader() = default;

// Expects the name in upper case. The result is never null: a name without a case of its own gets
// the dummy action, so tagHandler can run it unchecked.
KXSharedPtr<HtmlTagAction> HtmlBookReader::createAction(const std::string &tagName) {
    HtmlTagAction *action = nullptr;
    static const char *const controlNames[] = {"EM",   "STRONG", "B",   "I",  "TT",
                                               "CODE", "CITE",   "SUB", "SUP"};
    // Runs parallel to controlNames, entry by entry, and its size bounds the loop; a name added
    // above needs its kind at the same position.
    static const int controlKinds[] = {17, 18, 28, 27, 21, 21, 12, 19, 20};
    for (std::size_t i = 0; i < sizeof(controlKinds) / sizeof(controlKinds[0]); ++i) {
        if (tagName == controlNames[i]) {
            return KXSharedPtr<HtmlTagAction>(new HtmlControlTagAction(*this, controlKinds[i]));
        }
    }
    if (tagName.size() == 2 && tagName[0] == 'H' && tagName[1] >= '1' && tagName[1] <= '6') {
        // The digit gives the kind: H1 becomes 31 and H6 becomes 36.
        action = new HtmlHeaderTagAction(*this, 31 + (tagName[1] - '1'));
    } else if (tagName == "HEAD" || tagName == "TITLE" || tagName == "SELECT" ||
               tagName == "SCRIPT") {
        action = new HtmlIgnoreTagAction(*this);
    } else if (tagName == "STYLE") {
        action = new HtmlStyleTagAction(*this);
    } else if (tagName == "A") {
        action = new HtmlHrefTagAction(*this);
    } else if (tagName == "TR" || tagName == "DIV") {
        action = new HtmlBreakTagAction(*this, 2);
    } else if (tagName == "DT" || tagName == "DD") {
        // A term and its description are separate paragraphs, never one word.
        action = new HtmlBreakTagAction(*this, 1);
    } else if (tagName == "P" || tagName == "BR") {
        action = new HtmlBreakTagAction(*this, 3);
    } else if (tagName == "IMG") {
        action = new HtmlImageTagAction(*this);
    } else if (tagName == "UL" || tagName == "MENU" || tagName == "DIR") {
        action = new HtmlListTagAction(*this, 0);
    } else if (tagName == "OL") {
        action = new HtmlListTagAction(*this, 1);
    } else if (tagName == "LI") {
        action = new HtmlListItemTagAction(*this);
    } else if (tagName == "PRE" && processPreTag) {
        action = new HtmlPreTagAction(*this);
    } else if (tagName == "TABLE") {
        action = new HtmlTableTagAction(*this);
    } else {
        action = new DummyHtmlTagAction(*this);
    }
    return KXSharedPtr<HtmlTagAction>(action);
}

// Brings the reader back to the state of a fresh document, then, for a continuing pass, puts back
// the three saved values. The restore has to come last, or the defaults would overwrite it.
void HtmlBookReader::startDocumentHandler() {
    listNumberStack.clear();
    conversionBuffer.clear();
    openControlKinds.clear();
    bookReader.clearKindStack();
    bookReader.useMainTextModel();
    bookReader.pushTextKind(0);
    bookReader.openParagraph(0);
    listItemStarted = false;
    isPreformatted = false;
    ignoreDataCounter = 0;
    for (auto &entry : actionMap) {
        if (!entry.second.isNull()) {
            // Resets the action object, not the pointer to it. The objects stay alive in
            // actionMap, so the raw pointers held in actionSlots remain valid for the next pass.
            entry.second->reset();
        }
    }
    textStarted = false;
    insideTable = false;
    styleSheetParser.reset();
    preBreakCounter = 0;
    preSpaceCounter = -1;
    textSinceBreak = false;
    if (isContinuingPass()) {
        const HtmlBookReaderResumeState &resumed = htmlBookReaderResumeState();
        listNumberStack = resumed.listNumberStack;
        textStarted = resumed.textStarted;
        insideTable = resumed.insideTable;
    }
}

void HtmlBookReader::endDocumentHandler() {
    bookReader.closeParagraph();
    if (isIncremental()) {
        HtmlBookReaderResumeState &resumed = htmlBookReaderResumeState();
        resumed.listNumberStack = listNumberStack;
        resumed.textStarted = textStarted;
        resumed.insideTable = insideTable;
    }
}

// Allows a stop only where nothing is open that the resume state does not carry. The next pass
// starts with empty control kinds, no style sheet parser and a new paragraph, so stopping in the
// middle of any of these would change the book.
bool HtmlBookReader::canEndPassHere() const {
    if (textSinceBreak || ignoreDataCounter != 0 || isPreformatted || !styleSheetParser.isNull() ||
        !openControlKinds.empty() || listItemStarted || bookReader.contentsParagraphIsOpen()) {
        return false;
    }
    // Uses find because a const method cannot insert; with no entry for "A", no link can be open.
    const auto link = actionMap.find("A");
    if (link != actionMap.end()) {
        const auto *href = dynamic_cast<const HtmlHrefTagAction *>(link->second.get());
        if (href != nullptr && href->hyperlinkKind() != 0) {
            return false;
        }
    }
    return true;
}

bool HtmlBookReader::tagHandler(const HtmlTag &tag) {
    converter->reset();
    const std::string *id = tag.attributes.empty() ? nullptr : tag.attribute("ID");
    if (id != nullptr) {
        // Done before the action runs, so the target is added ahead of any paragraph that the
        // action closes or opens.
        bookReader.addLinkTarget(*id);
    }
    HtmlTagAction *action = findAction(tag.name);
    const int closedBefore = ClosedParagraphCount;
    textInAction = false;
    action->run(tag);
    // A changed count means that the action closed a paragraph. If no text was added meanwhile,
    // the current paragraph has none yet and a pass may end here; text added during the action may
    // stand after the break, so the flag is then kept.
    if (ClosedParagraphCount != closedBefore && !textInAction) {
        textSinceBreak = false;
    }
    return true;
}

namespace {

// Tag names are a few bytes: compared here, without a call.
bool htmlBookReaderSameName(const std::string &a, const std::string &b) {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    const char *const x = a.data();
    const char *const y = b.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] != y[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

// Apart from tagHandler, so that the way of a repeated tag costs no more
// than it needs.
HtmlTagAction *HtmlBookReader::findAction(const std::string &tagName) {
    // Most often the tag is one of the two before: a page's text runs
    // through a few tags in turn ("<p>", "<span>", "</span>", "</p>").
    if (lastSlot != nullptr && htmlBookReaderSameName(tagName, lastSlot->tagName)) {
        return lastSlot->action;
    }
    if (slotBefore != nullptr && htmlBookReaderSameName(tagName, slotBefore->tagName)) {
        // The swap keeps the latest tag first. After "P" and then "SPAN", a closing "SPAN" matches
        // the first test and a closing "P" the second, so neither needs the hash.
        std::swap(lastSlot, slotBefore);
        return lastSlot->action;
    }
    return findActionSlot(tagName);
}

// Apart from findAction, whose way costs then no more than its compares.
HtmlTagAction *HtmlBookReader::findActionSlot(const std::string &tagName) {
    // This is 32-bit FNV-1a, which relies on unsigned wraparound. The cast below gives the same
    // hash whether char is signed or not.
    std::uint32_t hash = 2166136261u;
    for (const char c : tagName) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    ActionSlot &slot = actionSlots[hash % ActionSlotCount];
    slotBefore = lastSlot;
    lastSlot = &slot;
    // The name must be compared as well, since different names can share a slot.
    if (slot.action != nullptr && htmlBookReaderSameName(tagName, slot.tagName)) {
        return slot.action;
    }
    // The map owns the action and the slot only borrows it. When another name takes over the slot,
    // the action survives here and is found again without being remade, along with any state it
    // holds.
    KXSharedPtr<HtmlTagAction> &action = actionMap[tagName];
    if (action.isNull()) {
        action = createAction(tagName);
    }
    slot.tagName = tagName;
    slot.action = action.get();
    // Happens when the new name has taken over the slot of the previous tag. Both pointers would
    // then name one slot, and the earlier name is gone from it, so the second is dropped.
    if (slotBefore == lastSlot) {
        slotBefore = nullptr;
    }
    return slot.action;
}

bool HtmlBookReader::characterDataHandler(const char *text, std::size_t length, bool convert) {
    // The common case, a page's running text, goes straight to the book.
    if (convert && textStarted && !listItemStarted && !isPreformatted && ignoreDataCounter == 0 &&
        styleSheetParser.isNull()) {
        // The flags are set only when the call reports success, so a piece that adds nothing does
        // not keep a pass from ending.
        if (length != 0 && bookReader.appendConvertedText(*converter, text, text + length)) {
            textSinceBreak = true;
            textInAction = true;
        }
        return true;
    }
    // The style sheet parser has first claim on the text, ahead of the ignore counter and the
    // preformatted mode.
    if (!styleSheetParser.isNull()) {
        styleSheetParser->parse(text, length, false);
        return true;
    }
    if (ignoreDataCounter != 0) {
        return true;
    }
    if (isPreformatted) {
        addPreformattedText(text, length, convert);
        return true;
    }
    if (!textStarted) {
        // Drops blanks ahead of the first real text, even when they are spread over several
        // pieces: "\n  " adds nothing, and a following " Hi" adds "Hi".
        while (length > 0 && htmlBookReaderIsBlank(*text)) {
            ++text;
            --length;
        }
        if (length == 0) {
            return true;
        }
        textStarted = true;
    }
    addText(text, length, convert);
    return true;
}

void HtmlBookReader::addText(const char *text, std::size_t length, bool convert) {
    if (length == 0) {
        return;
    }
    if (listItemStarted) {
        while (length > 0 && htmlBookReaderIsBlank(*text)) {
            ++text;
            --length;
        }
        // An all-blank piece returns with listItemStarted still set, so the blanks of the next
        // piece are dropped too, until the item's own text begins.
        if (length == 0) {
            return;
        }
    }
    bool added;
    if (convert) {
        added = bookReader.appendConvertedText(*converter, text, text + length);
    } else {
        // Text that needs no conversion goes unchanged to both the book and the contents, through
        // a member buffer that is emptied again after use.
        conversionBuffer.assign(text, length);
        bookReader.appendText(conversionBuffer);
        bookReader.appendContentsText(conversionBuffer, 0);
        conversionBuffer.clear();
        added = true;
    }
    if (added) {
        textSinceBreak = true;
        textInAction = true;
    }
    listItemStarted = false;
}

// The break type is a set of bits, and the first match wins: line ends come before indents, and
// indents before empty lines.
void HtmlBookReader::addPreformattedText(const char *text, std::size_t length, bool convert) {
    const int breakType = format.breakType.value();
    if ((breakType & PlainTextFormatOptions::BREAK_AT_LINE_END) != 0) {
        addPreformattedLines(text, length, convert);
    } else if ((breakType & PlainTextFormatOptions::BREAK_AT_INDENT) != 0) {
        addPreformattedIndented(text, length, convert);
    } else if ((breakType & PlainTextFormatOptions::BREAK_AT_EMPTY_LINE) != 0) {
        addPreformattedParagraphs(text, length, convert);
    }
}

// Makes each line a paragraph. preSpaceCounter is -1 once a line's first nonblank character has
// been seen, and otherwise counts the blanks since the line began. It is a field, so an indent
// divided between two calls is counted as one. In "ab\n  cd", "ab" closes its paragraph, the two
// blanks give a fixed space of 2, and the last call adds the rest from the line's start.
void HtmlBookReader::addPreformattedLines(const char *text, std::size_t length, bool convert) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\n') {
            preSpaceCounter = 0;
            if (i > start) {
                addText(text + start, i - start, convert);
            } else {
                // An empty line gets a space, so that its paragraph is not left without text.
                bookReader.appendText(" ");
            }
            bookReader.closeParagraph();
            bookReader.openParagraph(0);
            start = i + 1;
        } else if (preSpaceCounter >= 0) {
            if (htmlBookReaderIsBlank(c)) {
                ++preSpaceCounter;
            } else {
                bookReader.appendFixedSpace(static_cast<unsigned char>(preSpaceCounter & 0xFF));
                preSpaceCounter = -1;
            }
        }
    }
    addText(text + start, length - start, convert);
}

// Starts a paragraph at a line indented by more than ignoredIndent. With a limit of 1, "ab\n   cd"
// reaches "c" with three blanks counted: "ab\n" goes to the old paragraph, the indent is left out,
// and "cd" begins the new one.
void HtmlBookReader::addPreformattedIndented(const char *text, std::size_t length, bool convert) {
    std::size_t start = 0;
    const int ignoredIndent = format.ignoredIndent.value();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\n') {
            preSpaceCounter = 0;
        } else if (htmlBookReaderIsBlank(c)) {
            if (preSpaceCounter >= 0) {
                ++preSpaceCounter;
            }
        } else {
            if (preSpaceCounter > ignoredIndent) {
                const std::size_t indent = static_cast<std::size_t>(preSpaceCounter);
                // The count can include blanks from an earlier call and so exceed what this piece
                // holds. The comparison keeps the unsigned subtraction below from wrapping around.
                if (i - start > indent) {
                    addText(text + start, i - start - indent, convert);
                    bookReader.closeParagraph();
                    bookReader.openParagraph(0);
                }
                start = i;
            }
            preSpaceCounter = -1;
        }
    }
    if (preSpaceCounter < 0) {
        preSpaceCounter = 0;
    }
    const std::size_t indent = static_cast<std::size_t>(preSpaceCounter);
    // Blanks at the end of the piece are held back, since they may belong to an indent that the
    // next call continues; their count stays in preSpaceCounter.
    if (length - start > indent) {
        addText(text + start, length - start - indent, convert);
    }
}

// Starts a paragraph after an empty line. preBreakCounter counts line ends since the last nonblank
// character, and blanks between them do not reset it: in "a\n \nb" it is 2 at "b", so "a\n \n"
// ends the old paragraph and "b" begins the next.
void HtmlBookReader::addPreformattedParagraphs(const char *text, std::size_t length, bool convert) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++preBreakCounter;
        } else if (!htmlBookReaderIsBlank(c)) {
            if (preBreakCounter > 1) {
                // The piece may be empty when the line ends came in an earlier call; addText then
                // returns at once, and the new paragraph is still opened.
                addText(text + start, i - start, convert);
                bookReader.closeParagraph();
                bookReader.openParagraph(0);
                start = i;
            }
            preBreakCounter = 0;
        }
    }
    // The remainder goes into the paragraph that is still open, and the next call may add to it.
    addText(text + start, length - start, convert);
}
