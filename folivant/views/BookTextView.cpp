#include "BookTextView.h"

#include <cstdio>

#include "BooksDB.h"
#include "DeviceReadingSettings.h"
#include "FVTextStyle.h"
#include "KXIntegerOption.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextStyleRegistry.h"
#include "KXTextViewHooks.h"

namespace {

// The reading state of the book shown, rewritten on every layout.
const std::string BookTextViewStateCategory = "state";
const std::string BookTextViewStateGroup = "LastState";

KXIntegerOption bookTextViewStateInt(const std::string &name) {
    return KXIntegerOption(BookTextViewStateCategory, BookTextViewStateGroup, name, 0);
}

KXBooleanOption bookTextViewValidOption() {
    return KXBooleanOption(BookTextViewStateCategory, BookTextViewStateGroup, "Valid", false);
}

} // namespace

BookTextView::BookTextView(KXPaintContext &context)
    : KXTextView(context), showTOCMarksOption("ui", "Indicator", "ShowTOCMarks", false) {}

BookTextView::~BookTextView() {
    saveState();
    setModel(KXSharedPtr<KXTextModel>(), KXSharedPtr<BookRecord>());
}

const std::string &BookTextView::caption() const {
    static const std::string empty;
    return empty;
}

KXColor BookTextView::backgroundColor() const {
    return KXColor(255, 255, 255);
}

KXSharedPtr<KXTextPositionIndicatorInfo> BookTextView::indicatorInfo() const {
    return KXSharedPtr<KXTextPositionIndicatorInfo>();
}

KXSharedPtr<KXTextStyle> BookTextView::baseStyle() const {
    return FVTextStyle::sharedInstance();
}

KXColor BookTextView::color(const std::string &) const {
    return KXColor(0, 0, 0);
}

bool BookTextView::isAreaEmpty() const {
    return area.startCursor.isNull() && area.endCursor.isNull();
}

bool BookTextView::pushPosition(bool allowDuplicate) {
    if (area.startCursor.isNull()) {
        return false;
    }
    const ReadingPosition position = startPosition();
    if (!allowDuplicate && !myPositionStack.empty() && myPositionStack.back() == position) {
        return false;
    }
    myPositionStack.push_back(position);
    myStackChanged = true;
    while (myPositionStack.size() > MaxStackSize) {
        myPositionStack.pop_front();
        if (myStackIndex > 0) {
            --myStackIndex;
        }
    }
    return true;
}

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
    myHistoryLocked = true;
    jumpToPosition(position.paragraph, position.word, position.character);
    myHistoryLocked = false;
}

bool BookTextView::canUndo() const {
    if (isAreaEmpty() || myStackIndex == 0) {
        return false;
    }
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
    if (myStackIndex == static_cast<int>(myPositionStack.size())) {
        const bool pushed = pushPosition(false);
        index = pushed ? myStackIndex : myStackIndex - 1;
    } else {
        replaceCurrentPosition();
        index = myStackIndex;
    }
    myStackIndex = index - 1;
    if (myStackIndex < 0 || myStackIndex >= static_cast<int>(myPositionStack.size())) {
        myStackIndex = 0;
        return;
    }
    jumpLocked(myPositionStack[myStackIndex]);
    refreshApplicationWindow();
}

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
    if (myStackIndex + 1 == static_cast<int>(myPositionStack.size())) {
        myPositionStack.pop_back();
        myStackChanged = true;
    }
    refreshApplicationWindow();
}

void BookTextView::scrollToHome() {
    if (!area.startCursor.isNull() && startPosition() == ReadingPosition(0, 0, 0)) {
        return;
    }
    gotoParagraph(0, false);
    refreshApplicationWindow();
}

void BookTextView::prepareArea() {
    KXTextView::prepareArea();
    saveState();
}

bool BookTextView::stateBelongsTo(const BookRecord &book) {
    return bookTextViewValidOption().value() && bookTextViewStateInt("BookId").value() == book.id();
}

void BookTextView::saveState() {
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
    const int *page = currentPage != nullptr ? currentPage() : nullptr;
    if (page == nullptr || *page <= 1 || position != ReadingPosition(0, 0, 0)) {
        BooksDB &db = BooksDB::instance();
        db.writeReadingPosition(book, position);
        db.writeStackIndex(book, index);
    }
    for (const char *name : {"Paragraph", "Word", "Char", "PositionInBuffer", "BookId"}) {
        bookTextViewStateInt(name).setValue(0);
    }
    bookTextViewValidOption().setValue(false);
}

ReadingPosition BookTextView::openingPosition(const BookRecord &book) {
    ReadingPosition position;
    if (stateBelongsTo(book)) {
        position = ReadingPosition(bookTextViewStateInt("Paragraph").value(),
                                   bookTextViewStateInt("Word").value(),
                                   bookTextViewStateInt("Char").value());
    } else if (!BooksDB::instance().readReadingPosition(book, position)) {
        position = ReadingPosition();
    }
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
    if (settings.zoomIndex != 0) {
        db.writeZoomIndex(path, settings.zoomIndex);
    }
    if (!settings.fontName.empty()) {
        db.writeFontName(path, settings.fontName);
    }
    settings.leftMargin = leftMargin();
    db.writeLeftMargin(path, settings.leftMargin);
    settings.autoHyphenation =
        KXTextStyleRegistry::instance().autoHyphenationOption.value() ? 1 : 0;
    db.writeAutoHyphenation(path, settings.autoHyphenation);
    settings.bold = style.boldOption.value() ? 1 : 0;
    db.writeBold(path, settings.bold);
    settings.italic = style.italicOption.value() ? 1 : 0;
    db.writeItalic(path, settings.italic);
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
        moveStateToDatabase(*myBook);
    }
    myBook = book;
    if (myBook.isNull()) {
        return;
    }
    restorePosition(*myBook);
    myPositionStack.clear();
    myStackIndex = 0;
    BooksDB::instance().readPositionStack(*myBook, myPositionStack);
    myStackChanged = false;
    if (myPositionStack.empty()) {
        return;
    }
    int index = storedStackIndex(*myBook);
    if (index < 0 || index > static_cast<int>(myPositionStack.size())) {
        index = static_cast<int>(myPositionStack.size());
    }
    myStackIndex = index;
    while (myPositionStack.size() > MaxStackSize) {
        myPositionStack.pop_front();
        if (myStackIndex > 0) {
            --myStackIndex;
        }
        myStackChanged = true;
    }
}
