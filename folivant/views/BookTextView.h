#ifndef BOOKTEXTVIEW_H
#define BOOKTEXTVIEW_H

#include <deque>
#include <string>

#include "BookRecord.h"
#include "FVView.h"
#include "KXBooleanOption.h"
#include "KXSharedPtr.h"
#include "KXTextViewPositionIndicator.h"
#include "ReadingPosition.h"

// The view of the open book's main text. Besides the text view it keeps a
// history of the pages left by jumps (undo and redo) and the reading state:
// the page start goes to the "state" options on every layout and from there
// into the books database when the book is left. A tap on a hyperlink
// follows it; the reading window, which has no pointer, walks the page's
// hyperlinks with keys through a grid of probe points.
class BookTextView : public FVView {
public:
    // The strip under the text, which can also mark where the contents
    // entries of the current section start.
    class PositionIndicatorWithLabels : public KXTextView::PositionIndicator {
    public:
        PositionIndicatorWithLabels(BookTextView &view,
                                    const KXSharedPtr<KXTextPositionIndicatorInfo> &info);
        void draw() override;

    private:
        BookTextView &myBookTextView;
    };

    // The grid the hyperlink keys probe, in screen pixels.
    static constexpr int LinkGridLeft = 12;
    static constexpr int LinkGridRight = 579;
    static constexpr int LinkGridTop = 46;
    static constexpr int LinkGridBottom = 799;
    static constexpr int LinkGridColumn = 6;
    static constexpr int LinkGridRow = 12;
    // How far from the marked link the next and previous searches start.
    static constexpr int LinkGridSkip = 40;

    static constexpr std::size_t MaxStackSize = 20;

    explicit BookTextView(KXPaintContext &context);
    ~BookTextView() override;

    // Records the page shown in the history, then jumps.
    void gotoParagraph(int index, bool end = false) override;
    // Lays the page out, then writes the reading state.
    void prepareArea() override;
    // A hyperlink or a dictionary word under the point, else the text
    // view's click.
    bool handleClick(int x, int y, int level) override;
    KXSharedPtr<PositionIndicator>
    createPositionIndicator(const KXSharedPtr<KXTextPositionIndicatorInfo> &info) override;

    // Whether a laid-out word or image lies inside a hyperlink; id and type
    // then name it.
    bool hyperlinkAt(const KXTextElementArea &area, std::string &id, std::string &type) const;

    // The reading window's link keys. found is 1 when a link was found;
    // then x and y hold its point and type its type, and the result is its
    // id. The next and previous searches start from the marked link at x,
    // y and skip links with its id.
    std::string findFirstHyperlink(int &found, int &x, int &y, std::string &type) const;
    std::string findNextHyperlink(int &found, int &x, int &y, const std::string &markedId,
                                  std::string &type) const;
    std::string findPreviousHyperlink(int &found, int &x, int &y, const std::string &markedId,
                                      std::string &type) const;
    void followHyperlink(const std::string &id, const std::string &type);
    // Up to maxElements elements of the page's first line, from its first
    // word on (never past that paragraph): a bookmark's description. The
    // position becomes that word's.
    std::string pageStartText(int &paragraph, int &word, int &character, int maxElements) const;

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
    // Where the book opens: the bookmark it is opened at, else its unsaved
    // state, else its stored position.
    static ReadingPosition openingPosition(const BookRecord &book);
    // Hands the opening position to the format readers before the model
    // is built.
    static ReadingPosition loadOpeningPosition(const BookRecord &book);
    void restorePosition(const BookRecord &book);
    int storedStackIndex(const BookRecord &book);

    // While locked, jumps are not recorded (the device's page count walks
    // the whole text through them).
    void setHistoryLocked(bool locked) { myHistoryLocked = locked; }

    const std::deque<ReadingPosition> &positionStack() const { return myPositionStack; }
    int stackIndex() const { return myStackIndex; }

    KXBooleanOption showTOCMarksOption;

protected:
    bool onUnhandledPointerPress(int x, int y) override;
    bool onUnhandledPointerRelease(int x, int y) override;
    bool onUnhandledPointerMove(int x, int y) override;

private:
    // A hyperlink or dictionary word at a point; false when neither.
    bool activateAt(int x, int y);
    // The hyperlink at a probe point of the grid.
    bool probeHyperlink(int x, int y, std::string &id, std::string &type) const;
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
