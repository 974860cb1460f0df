#ifndef KXTEXTVIEW_H
#define KXTEXTVIEW_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "KXSharedPtr.h"
#include "KXTextAreaController.h"
#include "KXTextHit.h"
#include "KXTypeId.h"
#include "KXView.h"
#include "ReadingPosition.h"

class KXTextModel;
class KXTextPositionIndicatorInfo;
class KXTextSelectionModel;
class KXTextSelectionScroller;
struct KXTextTreeNodeArea;

// A view that shows one text model page by page: it lays out and paints the
// page through its area, turns pointer and scroll-bar events into
// selections, tree-node toggles and page moves, and draws the position strip
// under the text. On the device the text starts below a header band, pages
// can be jumped to through the device's page-start table, the dictionary's
// word mark is forwarded to the selection, and a layout that met an
// inconsistent line leaves only the background.
//
// The reading application's views derive from it and answer its pure
// operations (margins, colours, base style, indicator settings).
class KXTextView : public KXView, public KXTextArea::Properties {
public:
    class PositionIndicator;

    // Marks long work on the view (a layout, a page count) for as long as it
    // lives. The device lets the event loop run between the steps of such
    // work, and a key handled there may drop the view's model or the view:
    // while any scope is open a new model only waits (the old one stays on
    // the view until the last scope closes), and a scope made from a shared
    // pointer keeps the view itself alive. Scopes nest.
    class BusyScope {
    public:
        explicit BusyScope(KXTextView &view);
        explicit BusyScope(const KXSharedPtr<KXTextView> &view);
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;
        ~BusyScope();

        // The work should stop: everybody else let the view go, or a new
        // model is waiting for it.
        bool isAbandoned() const;

    private:
        KXSharedPtr<KXTextView> myKeeper;
        KXTextView &myView;
    };

    static const KXTypeId TYPE_ID;

    explicit KXTextView(KXPaintContext &context);
    ~KXTextView() override;

    const KXTypeId &typeId() const override { return TYPE_ID; }

    void paint() override;
    bool onPointerPress(int x, int y) override;
    bool onPointerRelease(int x, int y) override;
    bool onPointerMove(int x, int y) override;
    bool onPointerDrag(int x, int y) override;

    void onScrollbarMoved(int direction, int full, int from, int to) override;
    void onScrollbarStep(int direction, int steps) override;
    void onScrollbarPageStep(int direction, int steps) override;

    // Empty: no strip, and the scroll bar is never touched.
    virtual KXSharedPtr<KXTextPositionIndicatorInfo> indicatorInfo() const = 0;

    // Places the page start (or, with end, the page end) at a paragraph.
    virtual void gotoParagraph(int index, bool end = false);
    // Drops every cache, then the area takes the model. While the view is
    // busy the model waits until the work is done.
    virtual void setModel(const KXSharedPtr<KXTextModel> &model);
    // A click of a level: 3..10 a word, 11..20 its paragraph.
    virtual bool handleClick(int x, int y, int level);
    // The double-click delay in milliseconds; the view never asks for it.
    virtual int doubleClickDelay() const = 0;
    // Sizes the area for the context and brings its page up to date.
    virtual void prepareArea();
    virtual KXSharedPtr<PositionIndicator>
    createPositionIndicator(const KXSharedPtr<KXTextPositionIndicatorInfo> &info);

    virtual int leftMargin() const = 0;
    virtual int rightMargin() const = 0;
    virtual int topMargin() const = 0;
    virtual int bottomMargin() const = 0;

    const KXSharedPtr<KXTextModel> &model() const { return area.model; }
    KXTextSelectionModel &selectionModel();
    void clearSelection();
    void extendSelection(int x, int y);
    // Queues a scroll; the page moves at the next prepareArea.
    void turnPage(bool forward, int mode, int amount);
    void clearLayout();
    void forceRepaint();
    void clearCaches();
    void jumpToPosition(int paragraph, int word, int character);
    // 1-based page of the device's page-start table; other numbers do
    // nothing.
    void jumpToDevicePage(int page);
    // Where the page shown starts, and where it ends (the first position
    // past it); all 0 while it is not placed.
    ReadingPosition startPosition() const;
    ReadingPosition endPosition() const;
    KXSharedPtr<PositionIndicator> positionIndicator();

    void startSelectionScrolling(bool forward);
    void stopSelectionScrolling();
    const KXSharedPtr<KXTextSelectionScroller> &selectionScroller() const {
        return mySelectionScroller;
    }

    // The dictionary's word mark, kept by the selection.
    QString markedWord();
    QString markNextWord();
    QString markPreviousWord();
    QString markWordBelow();
    QString markWordAbove();

    // Navigation.
    void toSectionStart();
    void toSectionEnd();
    void gotoSectionOffset(std::uint32_t offset);
    void searchText(const std::string &text, bool ignoreCase, bool wholeText, bool backward,
                    bool thisSectionOnly);
    void showHit(const KXTextHit &hit);
    void findPreviousHit();
    void findNextHit();
    bool canFindPrevious() const;
    bool canFindNext() const;
    // Contents row 0..9 of the device's contents list; true only when a
    // tree node was opened or closed.
    bool followContentsRow(int row);
    void refreshContentsSelection(int paragraphIndex);

    // The position of the current section in the text-break table: its
    // first break not below the page's paragraph, or the table's size past
    // the last break.
    std::size_t sectionBreakAt();
    int sectionStartParagraph();
    int sectionEndParagraph();
    // Entry i: the size of the text before paragraph i (one more entry than
    // the model has paragraphs); built on first use after every model
    // change.
    const std::vector<std::uint32_t> &textSizeTable();
    // The end-of-text paragraphs, ascending; built the same way.
    const std::vector<std::uint32_t> &textBreakTable();

    // The page of the device's page-start table that holds a position: an
    // entry equal to it gives its own number, a position between entries the
    // earlier one's; 1 .. the table's size, 0 for an empty table.
    static int devicePageOf(const ReadingPosition &position);

    int clickLevel() const { return myClickLevel; }
    bool isBusy() const { return myBusyDepth > 0; }
    bool hasPendingModel() const { return myHasPendingModel; }

    // Asks the application for a repaint of its window, if there is one.
    static void refreshApplicationWindow();

    KXTextAreaController area;

protected:
    // The band above the text: deeper while the contents view shows.
    static int headerBand();

private:
    bool toggleTreeNode(int paragraphIndex);
    void fillTextTables();
    // The view's model while it is a tree model; else null.
    const KXTextModel *treeModel() const;
    void applyPendingModel();
    // Forgets the dictionary's word mark when it lies in this view's model.
    void dropWordMark();

    std::vector<std::uint32_t> myTextSizes;
    std::vector<std::uint32_t> myTextBreaks;
    KXSharedPtr<KXTextSelectionScroller> mySelectionScroller;
    KXSharedPtr<PositionIndicator> myIndicator;
    bool myKeepTreeState = false;
    bool myScrollbarNeedsUpdate = false;
    int myClickLevel = 0;

    int myBusyDepth = 0;
    bool myHasPendingModel = false;
    KXSharedPtr<KXTextModel> myPendingModel;
};

#endif // KXTEXTVIEW_H
