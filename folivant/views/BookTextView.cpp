/*
 * Shows one book's text and keeps the jump history, the "state" options and the database in step
 * with it. Jumps come in through gotoParagraph, which records the page being left, while undo and
 * redo walk the recorded pages with recording locked. prepareArea has saveState write the page
 * start after a layout, and moveStateToDatabase later carries that state over and empties it,
 * which setModel does for the old book before it takes the new one. Taps and the key-driven link
 * searches both end in hyperlinkAt, which works from the elements laid out in area.
 */
#include "BookTextView.h"

#include <algorithm>
#include <cstdio>

#include "KXApplication.h"

#include "BookTextViewHooks.h"
#include "BooksDB.h"
#include "ContentsModel.h"
#include "DeviceReadingSettings.h"
#include "EinkGlobals.h"
#include "FVTextStyle.h"
#include "KXIntegerOption.h"
#include "KXPaintContext.h"
#include "KXTextControlElement.h"
#include "KXTextElementArea.h"
#include "KXTextHyperlinkControlEntry.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursor.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextStyleRegistry.h"
#include "KXTextTreeParagraph.h"
#include "KXTextViewHooks.h"
#include "KXTextWord.h"
#include "ReadingPassState.h"
#include "ReadingViewOptions.h"

namespace {

// The reading state of the book shown, rewritten on every layout.
const std::string BookTextViewStateCategory = "state";
const std::string BookTextViewStateGroup = "LastState";

KXIntegerOption bookTextViewStateInt(const std::string &name) {
    return KXIntegerOption(BookTextViewStateCategory, BookTextViewStateGroup, name, 0);
}

// While this is false the numbers beside it count for nothing, whatever book id they hold.
KXBooleanOption bookTextViewValidOption() {
    return KXBooleanOption(BookTextViewStateCategory, BookTextViewStateGroup, "Valid", false);
}

} // namespace

BookTextView::BookTextView(KXPaintContext &context)
    : FVView(context), showTOCMarksOption("ui", "Indicator", "ShowTOCMarks", false) {}

BookTextView::~BookTextView() {
    // The options must hold the last page before setModel runs, because it moves what they hold
    // and not what the view shows.
    saveState();
    setModel(KXSharedPtr<KXTextModel>(), KXSharedPtr<BookRecord>());
}

// Empty means that both cursors are null, so code that reads the start position still tests
// startCursor by itself.
bool BookTextView::isAreaEmpty() const {
    return area.startCursor.isNull() && area.endCursor.isNull();
}

// Adds the page shown at the new end of the history. The result tells undo whether an entry was
// really added.
bool BookTextView::pushPosition(bool allowDuplicate) {
    if (area.startCursor.isNull()) {
        return false;
    }
    const ReadingPosition position = startPosition();
    // Only the newest entry is compared, so a page may stand in the history more than once, though
    // not twice in a row.
    if (!allowDuplicate && !myPositionStack.empty() && myPositionStack.back() == position) {
        return false;
    }
    myPositionStack.push_back(position);
    myStackChanged = true;
    // Dropping the oldest entry shifts the rest down by one, and the index follows to keep naming
    // the same entry. With 20 entries and index 20, a push makes 21, the front goes and the index
    // becomes 19.
    while (myPositionStack.size() > MaxStackSize) {
        myPositionStack.pop_front();
        if (myStackIndex > 0) {
            --myStackIndex;
        }
    }
    return true;
}

// Pages may have been turned since the entry was reached, so it takes the present page start
// before undo or redo leaves it. An index equal to the size names no entry and changes nothing.
void BookTextView::replaceCurrentPosition() {
    if (area.startCursor.isNull() || myStackIndex < 0 ||
        myStackIndex >= static_cast<int>(myPositionStack.size())) {
        return;
    }
    myPositionStack[myStackIndex] = startPosition();
    myStackChanged = true;
}

void BookTextView::gotoParagraph(int index, bool end) {
    if (isAreaEmpty()) {
        return;
    }
    if (!myHistoryLocked) {
        // A new jump ends the redo branch. With [A, B, C] and index 1, B and C are erased, the
        // page shown is pushed as the new second entry and the index becomes 2, one past the end.
        if (myStackIndex < static_cast<int>(myPositionStack.size())) {
            myPositionStack.erase(myPositionStack.begin() + myStackIndex, myPositionStack.end());
            myStackChanged = true;
        }
        pushPosition(false);
        myStackIndex = static_cast<int>(myPositionStack.size());
    }
    KXTextView::gotoParagraph(index, end);
}

void BookTextView::jumpLocked(const ReadingPosition &position) {
    // Without the lock the jump could be recorded like any other, which would erase the very
    // entries that undo and redo are walking.
    myHistoryLocked = true;
    jumpToPosition(position.paragraph, position.word, position.character);
    myHistoryLocked = false;
}

bool BookTextView::canUndo() const {
    if (isAreaEmpty() || myStackIndex == 0) {
        return false;
    }
    // With a single entry and the index just past it, undo has somewhere to go only if the page
    // shown differs from that entry.
    if (myStackIndex != 1 || myPositionStack.size() != 1 || area.startCursor.isNull()) {
        return true;
    }
    return myPositionStack.front() != startPosition();
}

void BookTextView::undo() {
    if (!canUndo()) {
        return;
    }
    int index;
    // Past the end, the page shown is not in the history yet and is pushed so that redo can return
    // to it. With [A, B], index 2 and page C, the stack becomes [A, B, C] and the view goes to B
    // at index 1. If the page shown is B itself, nothing is pushed and the view goes to A at index
    // 0.
    if (myStackIndex == static_cast<int>(myPositionStack.size())) {
        const bool pushed = pushPosition(false);
        // myStackIndex is read after the push because trimming a full history may have lowered it.
        index = pushed ? myStackIndex : myStackIndex - 1;
    } else {
        replaceCurrentPosition();
        index = myStackIndex;
    }
    myStackIndex = index - 1;
    // An index with no entry behind it ends at 0 without a jump.
    if (myStackIndex < 0 || myStackIndex >= static_cast<int>(myPositionStack.size())) {
        myStackIndex = 0;
        return;
    }
    jumpLocked(myPositionStack[myStackIndex]);
    refreshApplicationWindow();
}

// The entry at the index stands for the page shown, so a redo needs at least one more entry after
// it.
bool BookTextView::canRedo() const {
    return !isAreaEmpty() && myStackIndex + 1 < static_cast<int>(myPositionStack.size());
}

void BookTextView::redo() {
    if (!canRedo()) {
        return;
    }
    replaceCurrentPosition();
    ++myStackIndex;
    jumpLocked(myPositionStack[myStackIndex]);
    // The newest entry is now the page on screen, so it leaves the history and the index again
    // lies one past the end, as after a plain jump. With [A, B, C] and index 1, redo shows C and
    // leaves [A, B] with index 2.
    if (myStackIndex + 1 == static_cast<int>(myPositionStack.size())) {
        myPositionStack.pop_back();
        myStackChanged = true;
    }
    refreshApplicationWindow();
}

void BookTextView::scrollToHome() {
    // Already at the start, no jump is made, so the history gets no entry and its redo branch
    // survives.
    if (!area.startCursor.isNull() && startPosition() == ReadingPosition(0, 0, 0)) {
        return;
    }
    // Going through gotoParagraph records the page left, so undo can bring the reader back from
    // the start.
    gotoParagraph(0, false);
    refreshApplicationWindow();
}

void BookTextView::prepareArea() {
    KXTextView::prepareArea();
    // A count lays out every page of the book on its way to the end, none
    // of them one the reader is at: the state is saved once the count has
    // put the view back on the page shown (six option writes a page were a
    // tenth of what the window adds to a book's opening).
    if (CalpageBusy != 1) {
        saveState();
    }
}

// Both tests are needed: the flag tells a written state from an emptied one, and the id tells
// whose it is.
bool BookTextView::stateBelongsTo(const BookRecord &book) {
    return bookTextViewValidOption().value() && bookTextViewStateInt("BookId").value() == book.id();
}

void BookTextView::saveState() {
    // Without a book or a laid-out page there is no position to name, and the earlier state stays
    // as it is.
    if (myBook.isNull() || area.startCursor.isNull()) {
        return;
    }
    const ReadingPosition position = startPosition();
    bookTextViewStateInt("Paragraph").setValue(position.paragraph);
    bookTextViewStateInt("Word").setValue(position.word);
    bookTextViewStateInt("Char").setValue(position.character);
    bookTextViewStateInt("PositionInBuffer").setValue(myStackIndex);
    // The state names its book: a state left by another book (a crash while
    // it was open) never moves this one.
    bookTextViewStateInt("BookId").setValue(myBook->id());
    bookTextViewValidOption().setValue(true);
    // Layouts are far more frequent than jumps, so the history goes to the database only when it
    // has changed since it was last stored or loaded.
    if (myStackChanged) {
        BooksDB::instance().storePositionStack(*myBook, myPositionStack);
        myStackChanged = false;
    }
}

void BookTextView::moveStateToDatabase(const BookRecord &book) {
    // Only a state written for this book and not moved yet: moving an
    // emptied state would store the text's start over the saved position.
    if (!stateBelongsTo(book)) {
        return;
    }
    const ReadingPosition position(bookTextViewStateInt("Paragraph").value(),
                                   bookTextViewStateInt("Word").value(),
                                   bookTextViewStateInt("Char").value());
    const int index = bookTextViewStateInt("PositionInBuffer").value();
    int *(*currentPage)() = KXTextViewHooks::installed().currentPage;
    // The hook may be absent or return null; the page number is then unknown and the test below
    // does not hold the move back.
    const int *page = currentPage != nullptr ? currentPage() : nullptr;
    // The text's start while the window shows a later page is no position
    // the reader left: nothing is moved, and the state stays for the move
    // that follows once it holds the page shown.
    if (page != nullptr && *page > 1 && position == ReadingPosition(0, 0, 0)) {
        return;
    }
    // The position and the place in the history stand or fall together.
    BooksDB &db = BooksDB::instance();
    db.runAsOneTransaction([&] {
        db.writeReadingPosition(book, position);
        db.writeStackIndex(book, index);
        return true;
    });
    // Emptied after the database calls, so the values are read before they are lost. With the flag
    // false, a second call for the same book does nothing until saveState has written again.
    for (const char *name : {"Paragraph", "Word", "Char", "PositionInBuffer", "BookId"}) {
        bookTextViewStateInt(name).setValue(0);
    }
    bookTextViewValidOption().setValue(false);
}

ReadingPosition BookTextView::openingPosition(const BookRecord &book) {
    ReadingPosition position;
    bool (*bookmark)(ReadingPosition &) = BookTextViewHooks::installed().openingBookmark;
    // A bookmark wins only if the window is opening at one and the hook can supply it; otherwise
    // the saved sources are tried.
    if (ReadingWindowHooks::atBookmark() && bookmark != nullptr && bookmark(position)) {
        return position;
    }
    if (stateBelongsTo(book)) {
        position = ReadingPosition(bookTextViewStateInt("Paragraph").value(),
                                   bookTextViewStateInt("Word").value(),
                                   bookTextViewStateInt("Char").value());
    } else if (!BooksDB::instance().readReadingPosition(book, position)) {
        // After a failed read the book opens at a default position, whatever the read may have
        // left in the variable.
        position = ReadingPosition();
    }
    return position;
}

ReadingPosition BookTextView::loadOpeningPosition(const BookRecord &book) {
    const ReadingPosition position = openingPosition(book);
    // The readers' first pass reads on to the page the book opens at.
    SavedParagraphIndex = position.paragraph;
    return position;
}

void BookTextView::saveReadingState() {
    if (myBook.isNull()) {
        return;
    }
    BooksDB &db = BooksDB::instance();
    DeviceReadingSettingsValues &settings = DeviceReadingSettings;
    const std::string &path = myBook->filePath();
    FVTextStyle &style = FVTextStyle::instance();
    settings.perPageSize = style.lineSpacingPercentOption.value();
    db.writePageSize(path, settings.perPageSize);
    const int *page = ReadingWindowHooks::page();
    db.writePageNumber(path, page != nullptr ? *page : 0);
    // A zoom index of 0 or an empty font name is not written, so this call does not replace the
    // stored value with it.
    if (settings.zoomIndex != 0) {
        db.writeZoomIndex(path, settings.zoomIndex);
    }
    if (!settings.fontName.empty()) {
        db.writeFontName(path, settings.fontName);
    }
    settings.leftMargin = ReadingViewOptions::instance().leftMarginOption.value();
    db.writeLeftMargin(path, settings.leftMargin);
    settings.autoHyphenation =
        KXTextStyleRegistry::instance().autoHyphenationOption.value() ? 1 : 0;
    db.writeAutoHyphenation(path, settings.autoHyphenation);
    settings.bold = style.boldOption.value() ? 1 : 0;
    db.writeBold(path, settings.bold);
    settings.italic = style.italicOption.value() ? 1 : 0;
    db.writeItalic(path, settings.italic);
    // This also empties the state, so a later setModel has nothing to move for this book unless
    // saveState has run again.
    moveStateToDatabase(*myBook);
    db.storeBook(myBook);
}

void BookTextView::restorePosition(const BookRecord &book) {
    const ReadingPosition position = openingPosition(book);
    std::printf("restorePosition %d,%d,%d\n", position.paragraph, position.word,
                position.character);
    jumpToPosition(position.paragraph, position.word, position.character);
}

int BookTextView::storedStackIndex(const BookRecord &book) {
    // The choice of source matches openingPosition, so the index and an unsaved position come from
    // the same state.
    if (stateBelongsTo(book)) {
        return bookTextViewStateInt("PositionInBuffer").value();
    }
    return BooksDB::instance().readStackIndex(book);
}

void BookTextView::setContentsModel(const KXSharedPtr<KXTextModel> &contents) {
    myContentsModel = contents;
}

void BookTextView::setModel(const KXSharedPtr<KXTextModel> &model,
                            const KXSharedPtr<BookRecord> &book) {
    KXTextView::setModel(model);
    if (!myBook.isNull()) {
        // myBook still names the old book here; once it is replaced, stateBelongsTo would refuse
        // the old book's state.
        moveStateToDatabase(*myBook);
    }
    myBook = book;
    if (myBook.isNull()) {
        return;
    }
    // The jump comes before the history is cleared, so an entry it might add to the old history is
    // dropped with it.
    restorePosition(*myBook);
    myPositionStack.clear();
    myStackIndex = 0;
    BooksDB::instance().readPositionStack(*myBook, myPositionStack);
    // The history now equals the stored one, so nothing needs writing until it changes.
    myStackChanged = false;
    if (myPositionStack.empty()) {
        return;
    }
    int index = storedStackIndex(*myBook);
    // The size itself is a valid index, meaning that the page shown lies past the newest entry.
    // Anything outside the range is taken as that.
    if (index < 0 || index > static_cast<int>(myPositionStack.size())) {
        index = static_cast<int>(myPositionStack.size());
    }
    myStackIndex = index;
    // A stored history longer than the limit is cut from its old end. With 23 entries and index
    // 22, three go and the index becomes 19; the flag then has the next saveState store the
    // shortened history.
    while (myPositionStack.size() > MaxStackSize) {
        myPositionStack.pop_front();
        if (myStackIndex > 0) {
            --myStackIndex;
        }
        myStackChanged = true;
    }
}

bool BookTextView::handleClick(int x, int y, int level) {
    // The text view sees the click only when neither a link nor a dictionary word took it.
    return activateAt(x, y) || KXTextView::handleClick(x, y, level);
}

bool BookTextView::onUnhandledPointerPress(int, int) {
    return false;
}

bool BookTextView::onUnhandledPointerRelease(int x, int y) {
    // The order matters: activateAt follows the link at once, so the pending press must be tested
    // first.
    return isPressPending() && activateAt(x, y);
}

bool BookTextView::onUnhandledPointerMove(int x, int y) {
    std::string id;
    std::string type;
    const KXTextElementArea *found = area.elementAreaAt(x, y, true);
    KXApplication *application = KXApplication::Instance();
    if (application != nullptr) {
        // Moving off a link has to reset the cursor too, so the call is made with false as well as
        // true.
        application->setHyperlinkCursor(found != nullptr && hyperlinkAt(*found, id, type));
    }
    return true;
}

bool BookTextView::activateAt(int x, int y) {
    const KXTextElementArea *found = area.elementAreaAt(x, y, true);
    if (found == nullptr) {
        return false;
    }
    std::string id;
    std::string type;
    // Links come before the dictionary, so a linked word is followed and not looked up.
    if (hyperlinkAt(*found, id, type)) {
        followHyperlink(id, type);
        return true;
    }
    const BookTextViewHooks &hooks = BookTextViewHooks::installed();
    if (hooks.isDictionarySupported != nullptr && hooks.isDictionarySupported() &&
        ReadingViewOptions::instance().singleClickOption.value()) {
        const std::string word = wordInArea(*found);
        if (!word.empty()) {
            if (hooks.openInDictionary != nullptr) {
                hooks.openInDictionary(word);
            }
            // A word that was found uses up the tap even when no hook is installed to open it.
            return true;
        }
    }
    return false;
}

void BookTextView::followHyperlink(const std::string &id, const std::string &type) {
    void (*follow)(const std::string &, const std::string &) =
        BookTextViewHooks::installed().followInternalHyperlink;
    if (follow != nullptr) {
        follow(id, type);
    }
}

// A link has no mark on its words: it is a start control and an end control in the paragraph's
// element list. The scan replays the controls before the element and sees whether a link is still
// open. With a link start at 0, a word at 1, the end at 2 and a word at 3, the word at 1 is inside
// and the word at 3 is not. The outputs may be overwritten even when the result is false.
bool BookTextView::hyperlinkAt(const KXTextElementArea &elementArea, std::string &id,
                               std::string &type) const {
    if (elementArea.Kind != KXTextElement::WORD_ELEMENT &&
        elementArea.Kind != KXTextElement::IMAGE_ELEMENT) {
        return false;
    }
    if (area.startCursor.isNull()) {
        return false;
    }
    // The scan moves a cursor of its own, since area.startCursor marks the page shown.
    KXTextCursor cursor = area.startCursor;
    cursor.moveToParagraph(elementArea.ParagraphIndex);
    cursor.toParagraphStart();
    const KXSharedPtr<KXTextParagraphCursor> &paragraph = cursor.paragraphCursor();
    const int end = std::min(elementArea.ElementIndex, paragraph->elementCount());
    // 0 stands for no open link.
    int openKind = 0;
    for (int i = 0; i < end; ++i) {
        const KXTextElement *element = paragraph->element(i);
        if (element->kind() != KXTextElement::CONTROL_ELEMENT) {
            continue;
        }
        const KXTextControlEntry &entry =
            *static_cast<const KXTextControlElement *>(element)->entry();
        if (entry.isHyperlink()) {
            const auto &link = static_cast<const KXTextHyperlinkControlEntry &>(entry);
            openKind = link.kind();
            id = link.label();
            type = link.hyperlinkType();
        } else if (!entry.isStart() && entry.kind() == openKind) {
            openKind = 0;
        }
    }
    return openKind != 0;
}

bool BookTextView::probeHyperlink(int x, int y, std::string &id, std::string &type) const {
    const KXTextElementArea *found = area.elementAreaAt(x, y, true);
    return found != nullptr && hyperlinkAt(*found, id, type);
}

// Probes row by row from the top left. Columns run 12, 18 and so on to 576, rows 46, 58 and so on
// to 790. Without a hit x, y and type keep their values.
std::string BookTextView::findFirstHyperlink(int &found, int &x, int &y, std::string &type) const {
    found = 0;
    std::string id;
    std::string linkType;
    for (int row = LinkGridTop; row <= LinkGridBottom; row += LinkGridRow) {
        for (int column = LinkGridLeft; column <= LinkGridRight; column += LinkGridColumn) {
            if (probeHyperlink(column, row, id, linkType)) {
                std::printf("id = %s\n", id.c_str());
                found = 1;
                x = column;
                y = row;
                type = linkType;
                return id;
            }
        }
    }
    return std::string();
}

std::string BookTextView::findNextHyperlink(int &found, int &x, int &y, const std::string &markedId,
                                            std::string &type) const {
    found = 0;
    // The search starts 40 pixels right of the marked point: from x = 300 at 340 in the same row,
    // but from x = 550 the sum 590 is past 579, so it starts at column 12 one row down.
    int column = x + LinkGridSkip;
    int row = y;
    if (column > LinkGridRight) {
        column = LinkGridLeft;
        row += LinkGridRow;
        if (row > LinkGridBottom) {
            return std::string();
        }
    }
    std::string id;
    std::string linkType;
    while (true) {
        // Comparing ids passes over further parts of the marked link, such as its continuation on
        // the next text line.
        if (probeHyperlink(column, row, id, linkType) && id != markedId) {
            found = 1;
            x = column;
            y = row;
            type = linkType;
            return id;
        }
        column += LinkGridColumn;
        if (column > LinkGridRight) {
            column = LinkGridLeft;
            row += LinkGridRow;
            if (row > LinkGridBottom) {
                return std::string();
            }
        }
    }
}

std::string BookTextView::findPreviousHyperlink(int &found, int &x, int &y,
                                                const std::string &markedId,
                                                std::string &type) const {
    found = 0;
    int column = x - LinkGridSkip;
    int row = y;
    // A start column of 39 or less, from x = 79 or below, moves on to the right end of the row
    // above.
    if (column <= LinkGridSkip - 1) {
        column = LinkGridRight + 1;
        if (row < LinkGridRow) {
            return std::string();
        }
        row -= LinkGridRow;
    }
    std::string id;
    std::string linkType;
    while (true) {
        if (probeHyperlink(column, row, id, linkType) && id != markedId) {
            // The probe hit the link's right-hand part: report the first
            // point left of it, and above it, that is off the link.
            std::string otherId;
            std::string otherType;
            int left = column;
            if (column > LinkGridColumn) {
                // With a hit at column 340 on a link whose left edge is at 300, the walk probes
                // 334, 328 and so on to 304, and stops at 298, the first miss.
                left = column - LinkGridColumn;
                while (left > 0 && probeHyperlink(left, row, otherId, otherType)) {
                    left -= LinkGridColumn;
                }
            }
            int top = row;
            if (row > LinkGridRow) {
                top = row - LinkGridRow;
                // The upward walk stays in the column of the hit, not in the one the leftward walk
                // reached.
                while (top > 0 && probeHyperlink(column, top, otherId, otherType)) {
                    top -= LinkGridRow;
                }
            }
            found = 1;
            x = left;
            y = top;
            type = linkType;
            return id;
        }
        if (column > LinkGridColumn - 1) {
            column -= LinkGridColumn;
            continue;
        }
        column = LinkGridRight + 1;
        // The search climbs above the grid's top row: from row 46 it goes on to 34, 22 and 10,
        // then ends because 10 is less than 12.
        if (row < LinkGridRow) {
            return std::string();
        }
        row -= LinkGridRow;
    }
}

std::string BookTextView::pageStartText(int &paragraph, int &word, int &character,
                                        int maxElements) const {
    std::string text;
    const KXTextElementArea *first = nullptr;
    // The top grid row is probed from the left until a point meets an element; without one the
    // text is empty and the position is untouched.
    for (int column = LinkGridLeft; column <= 312 && first == nullptr; column += LinkGridColumn) {
        first = area.elementAreaAt(column, LinkGridTop, true);
    }
    if (first == nullptr || area.startCursor.isNull()) {
        return text;
    }
    KXTextCursor cursor = area.startCursor;
    cursor.moveToParagraph(first->ParagraphIndex);
    const KXSharedPtr<KXTextParagraphCursor> &paragraphCursor = cursor.paragraphCursor();
    // A negative maxElements counts as 0. From element 3 with maxElements 5 in a paragraph of 6
    // elements, the end is min(8, 6) = 6, so elements 3 to 5 are read.
    const int end =
        std::min(first->ElementIndex + std::max(maxElements, 0), paragraphCursor->elementCount());
    bool wordMet = false;
    for (int i = first->ElementIndex; i < end; ++i) {
        const KXTextElement *element = paragraphCursor->element(i);
        switch (element->kind()) {
        case KXTextElement::WORD_ELEMENT: {
            // Only the first word sets the position; if no word is met, the caller's values stay.
            if (!wordMet) {
                wordMet = true;
                paragraph = paragraphCursor->index();
                word = i;
                character = 0;
            }
            const auto &textWord = static_cast<const KXTextWord &>(*element);
            text.append(textWord.data(), textWord.size());
            break;
        }
        case KXTextElement::HSPACE_ELEMENT:
            text += ' ';
            break;
        case KXTextElement::NB_HSPACE_ELEMENT:
            text += "\xc2\xa0";
            break;
        // Other elements add no text but still count towards maxElements.
        default:
            break;
        }
    }
    return text;
}

KXSharedPtr<KXTextView::PositionIndicator>
BookTextView::createPositionIndicator(const KXSharedPtr<KXTextPositionIndicatorInfo> &info) {
    return KXSharedPtr<PositionIndicator>(new PositionIndicatorWithLabels(*this, info));
}

BookTextView::PositionIndicatorWithLabels::PositionIndicatorWithLabels(
    BookTextView &view, const KXSharedPtr<KXTextPositionIndicatorInfo> &info)
    : PositionIndicator(view, info), myBookTextView(view) {}

void BookTextView::PositionIndicatorWithLabels::draw() {
    // The base strip is drawn first so that the marks lie on top of it.
    PositionIndicator::draw();
    const KXSharedPtr<KXTextModel> &contents = myBookTextView.contentsModel();
    if (!myBookTextView.showTOCMarksOption.value() || contents.isNull()) {
        return;
    }
    // Only a ContentsModel can map an entry to a paragraph of the text, so another kind of model
    // gets no marks.
    const auto *contentsModel = dynamic_cast<const ContentsModel *>(contents.get());
    if (contentsModel == nullptr) {
        return;
    }
    const int start = sectionStartParagraph();
    const int end = sectionEndParagraph();
    const std::vector<std::uint32_t> &sizes = myBookTextView.textSizeTable();
    // The section bounds are used as indexes into the size table, so missing or too large ones end
    // the drawing before the table is read.
    if (start < 0 || end < 0 || static_cast<std::size_t>(end) >= sizes.size()) {
        return;
    }
    const int width = right() - left() - 1;
    const std::uint32_t base = sizes[start];
    const std::uint32_t span = sizes[end] - base;
    // A section without any text size would make the scaling below divide by zero.
    if (span == 0) {
        return;
    }
    KXPaintContext &context = paintContext();
    for (int i = 0; i < contents->paragraphCount(); ++i) {
        const int reference = contentsModel->reference(
            static_cast<const KXTextTreeParagraph *>(contents->paragraph(i)));
        // The unsigned comparison turns a reference of -1 into a huge number, so an entry without
        // a target fails the upper bound. An entry at the section's own start gets no mark either.
        if (static_cast<unsigned>(start) < static_cast<unsigned>(reference) &&
            static_cast<unsigned>(reference) < static_cast<unsigned>(end) &&
            static_cast<std::size_t>(reference) < sizes.size()) {
            // The mark's place follows text size, not paragraph count. With width 200, base 1000,
            // span 4000 and a size of 2000 at the reference, the offset is 200 * 1000 / 4000 = 50,
            // and x is left() + 52. Working in double keeps the product from overflowing.
            const int x =
                left() +
                static_cast<int>(static_cast<double>(width) * (sizes[reference] - base) / span) + 2;
            context.drawLine(x, top(), x, bottom());
        }
    }
}
