#ifndef BOOKTEXTVIEW_H
#define BOOKTEXTVIEW_H

#include <deque>
#include <string>

#include "BookRecord.h"
#include "KXBooleanOption.h"
#include "KXSharedPtr.h"
#include "KXTextView.h"
#include "ReadingPosition.h"

// The view of the open book's main text. Besides the text view it keeps a
// history of the pages left by jumps (undo and redo) and the reading state:
// the page start goes to the "state" options on every layout and from there
// into the books database when the book is left.
class BookTextView : public KXTextView {
public:
    static constexpr std::size_t MaxStackSize = 20;

    explicit BookTextView(KXPaintContext &context);
    ~BookTextView() override;

    const std::string &caption() const override;
    KXColor backgroundColor() const override;
    KXSharedPtr<KXTextPositionIndicatorInfo> indicatorInfo() const override;
    int doubleClickDelay() const override { return 0; }
    int leftMargin() const override { return 22; }
    int rightMargin() const override { return 4; }
    int topMargin() const override { return 0; }
    int bottomMargin() const override { return 0; }
    KXSharedPtr<KXTextStyle> baseStyle() const override;
    KXColor color(const std::string &style) const override;
    bool isSelectionEnabled() const override { return false; }

    // Records the page shown in the history, then jumps.
    void gotoParagraph(int index, bool end = false) override;
    // Lays the page out, then writes the reading state.
    void prepareArea() override;

    using KXTextView::setModel;
    // Moves the state of the book left into the database, then shows the
    // new book at its saved position with its saved history.
    void setModel(const KXSharedPtr<KXTextModel> &model, const KXSharedPtr<BookRecord> &book);
    void setContentsModel(const KXSharedPtr<KXTextModel> &contents);
    const KXSharedPtr<KXTextModel> &contentsModel() const { return myContentsModel; }
    const KXSharedPtr<BookRecord> &book() const { return myBook; }

    bool canUndo() const;
    void undo();
    bool canRedo() const;
    void redo();
    void scrollToHome();

    void saveState();
    // Leaving the book: its reading settings go into its Files row, its
    // reading state into the database, and its record is stored.
    void saveReadingState();
    void moveStateToDatabase(const BookRecord &book);
    // Where the book opens: its unsaved state, else its stored position.
    static ReadingPosition openingPosition(const BookRecord &book);
    void restorePosition(const BookRecord &book);
    int storedStackIndex(const BookRecord &book);

    // While locked, jumps are not recorded (the device's page count walks
    // the whole text through them).
    void setHistoryLocked(bool locked) { myHistoryLocked = locked; }

    const std::deque<ReadingPosition> &positionStack() const { return myPositionStack; }
    int stackIndex() const { return myStackIndex; }

    KXBooleanOption showTOCMarksOption;

private:
    bool isAreaEmpty() const;
    bool pushPosition(bool allowDuplicate);
    void replaceCurrentPosition();
    void jumpLocked(const ReadingPosition &position);
    // True while the "state" options hold an unsaved position of this book.
    static bool stateBelongsTo(const BookRecord &book);

    KXSharedPtr<KXTextModel> myContentsModel;
    KXSharedPtr<BookRecord> myBook;
    std::deque<ReadingPosition> myPositionStack;
    int myStackIndex = 0;
    bool myHistoryLocked = false;
    bool myStackChanged = false;
};

#endif // BOOKTEXTVIEW_H
