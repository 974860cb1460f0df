/*
 * Lays out and paints a page of text and turns pointer events into page moves, tree toggles and
 * selections. The layout lives in the area member, and painting and page turns first go through
 * prepareArea, which fits the area to the window. Work that walks the model holds a BusyScope: a
 * model set in the meantime is put aside and applied when the outermost scope ends. The click
 * level carries state from one pointer event to the next and decides whether a release selects a
 * word, a paragraph or nothing.
 */
#include "KXTextView.h"

#include <algorithm>
#include <cstdlib>

#include "KXApplication.h"
#include "KXDeviceScreen.h"
#include "KXPaintContext.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursor.h"
#include "KXTextPositionIndicatorInfo.h"
#include "KXTextSelectionModel.h"
#include "KXTextSelectionScroller.h"
#include "KXTextTreeNodeArea.h"
#include "KXTextTreeParagraph.h"
#include "KXTextViewHooks.h"
#include "KXTextViewPositionIndicator.h"
#include "KXViewHooks.h"
#include "KXWordMarkGlobals.h"

const KXTypeId KXTextView::TYPE_ID(&KXView::TYPE_ID);

namespace {

// The click levels the view reaches and the ones it acts on.
constexpr int WordLevel = 10;
constexpr int ParagraphLevel = 20;
constexpr int FirstWordLevel = 3;
constexpr int FirstParagraphLevel = 11;

bool layoutFailed() {
    const unsigned char *flag = KXViewHooks::installed().decodeExitFlag;
    return flag != nullptr && *flag == 1;
}

bool isStripType(const KXSharedPtr<KXTextPositionIndicatorInfo> &info) {
    return !info.isNull() && info->type() == KXTextPositionIndicatorInfo::Strip;
}

} // namespace

KXTextView::BusyScope::BusyScope(KXTextView &view) : myView(view) {
    ++myView.myBusyDepth;
}

// This form also holds a reference, so the view outlives the scope even when its other owners let
// go during the work.
KXTextView::BusyScope::BusyScope(const KXSharedPtr<KXTextView> &view)
    : myKeeper(view), myView(*view) {
    ++myView.myBusyDepth;
}

KXTextView::BusyScope::~BusyScope() {
    // The depth is already 0 when the pending model is applied; otherwise setModel would only put
    // it aside again.
    if (--myView.myBusyDepth == 0) {
        myView.applyPendingModel();
    }
    // The keeper goes last: it may hold the view's last reference.
}

bool KXTextView::BusyScope::isAbandoned() const {
    // A use count of 1 means that the scope's own keeper is the view's last holder. A pending
    // model means that the work runs on a text about to be replaced.
    return (!myKeeper.isNull() && myKeeper.useCount() == 1) || myView.myHasPendingModel;
}

KXTextView::KXTextView(KXPaintContext &context) : KXView(context), area(context, *this) {}

KXTextView::~KXTextView() {
    // Comes first because dropWordMark compares the mark with area.model, which must still be in
    // place.
    dropWordMark();
    clearCaches();
    myIndicator = nullptr;
    mySelectionScroller = nullptr;
}

int KXTextView::headerBand() {
    return KXViewHooks::isContentsMode() ? KXDeviceScreen::ContentsHeaderBand
                                         : KXDeviceScreen::HeaderBand;
}

void KXTextView::refreshApplicationWindow() {
    if (KXApplication *application = KXApplication::Instance()) {
        application->refreshWindow();
    }
}

void KXTextView::paint() {
    BusyScope busy(*this);
    context().clear(backgroundColor());
    area.hOffset = area.isRightToLeft() ? rightMargin() : leftMargin();
    area.vOffset = topMargin() + headerBand();
    prepareArea();
    // This return and the next leave myScrollbarNeedsUpdate set, so a later paint still brings the
    // scroll bar up to date.
    if (layoutFailed()) {
        return;
    }
    if (area.startCursor.isNull() && area.endCursor.isNull()) {
        return;
    }
    area.paint();

    const KXSharedPtr<KXTextPositionIndicatorInfo> info = indicatorInfo();
    if (isStripType(info)) {
        const KXSharedPtr<PositionIndicator> indicator = positionIndicator();
        if (!indicator.isNull()) {
            indicator->draw();
        }
    }
    if (myScrollbarNeedsUpdate && !info.isNull()) {
        myScrollbarNeedsUpdate = false;
        const KXSharedPtr<PositionIndicator> indicator = positionIndicator();
        if (!indicator.isNull()) {
            const std::uint32_t full =
                indicator->sizeOfTextBeforeParagraph(indicator->sectionEndParagraph());
            const std::uint32_t from = indicator->sizeOfTextBeforeCursor(area.startCursor);
            const std::uint32_t to = indicator->sizeOfTextBeforeCursor(area.endCursor);
            // The bar is of use only when the page shows less than the whole: with full at 1000, a
            // page from 200 to 500 shows it, and a page from 0 to 1000 hides it.
            const bool shown =
                info->type() == KXTextPositionIndicatorInfo::ScrollBar && to - from < full;
            setScrollbarEnabled(VERTICAL, shown);
            if (shown) {
                setScrollbarParameters(VERTICAL, static_cast<int>(full), static_cast<int>(from),
                                       static_cast<int>(to));
            }
        }
    }
}

void KXTextView::prepareArea() {
    BusyScope busy(*this);
    const KXPaintContext &paintContext = context();
    const int width = std::max(1, paintContext.width() - leftMargin() - rightMargin());
    // A context 800 high with margins of 10 above and below, a header band of 36 and a strip of 20
    // with an offset of 4 leaves 720 for the text. Width and height are kept at 1 or more, however
    // large the margins are.
    int height = paintContext.height() - topMargin() - bottomMargin() - headerBand();
    const KXSharedPtr<KXTextPositionIndicatorInfo> info = indicatorInfo();
    if (isStripType(info)) {
        height -= info->height() + info->offset();
    }
    height = std::max(1, height);
    // The layout is rebuilt only when the size changed, so a plain repaint keeps it; preparePage
    // runs either way.
    if (area.width != width || area.height != height) {
        area.width = width;
        area.height = height;
        area.rebuild(false);
    }
    area.preparePage();
}

bool KXTextView::onPointerPress(int x, int y) {
    stopSelectionScrolling();
    // From this level on the press belongs to a run of clicks that is to select a paragraph. It is
    // taken before the deactivation below, so the selection the run has built up stays active.
    if (myClickLevel >= FirstParagraphLevel) {
        return true;
    }
    selectionModel().deactivate();
    if (area.model.isNull()) {
        return false;
    }
    const KXSharedPtr<KXTextPositionIndicatorInfo> info = indicatorInfo();
    if (isStripType(info) && info->isTouchSensitive()) {
        const KXSharedPtr<PositionIndicator> indicator = positionIndicator();
        myKeepTreeState = true;
        const bool taken = !indicator.isNull() && indicator->onPointerPress(x, y);
        myKeepTreeState = false;
        if (taken) {
            refreshApplicationWindow();
            return true;
        }
    }
    if (area.model->kind() == KXTextModel::TREE_MODEL) {
        if (const KXTextTreeNodeArea *node = area.treeNodeAreaAt(x, y, true)) {
            return toggleTreeNode(node->ParagraphIndex);
        }
    }
    return false;
}

// Opens or closes the entry, lays the text out anew and moves the page so that the change can be
// seen. The end of an opened subtree is brought in first and the entry itself second, so the entry
// wins when both do not fit on the page.
bool KXTextView::toggleTreeNode(int paragraphIndex) {
    BusyScope busy(*this);
    const KXTextModel *model = treeModel();
    if (model == nullptr || model->paragraphCount() == 0) {
        return false;
    }
    // Clamped to the model: with 5 paragraphs, 9 becomes 4 and -1 becomes 0.
    const int index = std::max(0, std::min(paragraphIndex, model->paragraphCount() - 1));
    auto *tree = dynamic_cast<KXTextTreeParagraph *>(model->paragraph(index));
    if (tree == nullptr) {
        return false;
    }
    tree->open(!tree->isOpen());
    area.rebuild(true);
    prepareArea();
    if (tree->isOpen() && !area.endCursor.isNull()) {
        const int count = tree->countWithDescendants();
        // The first paragraph not shown to its end: a page that stops inside paragraph 7 gives 7,
        // one that stops at its end gives 8. For entry 5 with a count of 4 the subtree ends before
        // 9, so both cases move the page.
        const int end =
            area.endCursor.paragraphIndex() + (area.endCursor.isEndOfParagraph() ? 1 : 0);
        if (end < index + count) {
            gotoParagraph(index + count, true);
            prepareArea();
        }
    }
    if (!area.startCursor.isNull()) {
        // The last paragraph whose beginning lies above the page: a page that opens at the start
        // of paragraph 6 gives 5, one that opens inside it gives 6. An entry at or before it has
        // its beginning out of view.
        const int start =
            area.startCursor.paragraphIndex() - (area.startCursor.isStartOfParagraph() ? 1 : 0);
        if (index <= start) {
            gotoParagraph(index, false);
            prepareArea();
        }
    }
    refreshApplicationWindow();
    return true;
}

bool KXTextView::onPointerRelease(int x, int y) {
    stopSelectionScrolling();
    const KXSharedPtr<KXTextPositionIndicatorInfo> info = indicatorInfo();
    if (isStripType(info) && info->isTouchSensitive()) {
        const KXSharedPtr<PositionIndicator> indicator = positionIndicator();
        // A release that belongs to the strip ends here, before the click level can change the
        // selection.
        if (!indicator.isNull() && indicator->isResponsibleFor(x, y)) {
            return true;
        }
    }
    if (myClickLevel < 1) {
        selectionModel().deactivate();
        return false;
    }
    return handleClick(x, y, myClickLevel);
}

// Levels 1 and 2 clear the selection, 3 to 10 select a word, 11 to 20 widen it to the paragraph,
// and higher ones are taken without effect. After a selection the level moves to the top of its
// band, so one more click counted on 10 gives 11 and reaches the paragraph band.
bool KXTextView::handleClick(int x, int y, int level) {
    if (level > ParagraphLevel) {
        return true;
    }
    if (level >= FirstParagraphLevel) {
        selectionModel().extendToParagraph();
        refreshApplicationWindow();
        myClickLevel = ParagraphLevel;
        return true;
    }
    if (level >= FirstWordLevel) {
        if (selectionModel().selectWord(area.realX(x), y)) {
            refreshApplicationWindow();
            myClickLevel = WordLevel;
        } else {
            // Without a word at this place the count starts over, so further clicks do not run on
            // to a paragraph that has no word to grow from.
            myClickLevel = 0;
        }
        return true;
    }
    selectionModel().clear();
    refreshApplicationWindow();
    return false;
}

bool KXTextView::onPointerMove(int x, int y) {
    if (area.model.isNull()) {
        return false;
    }
    KXApplication *application = KXApplication::Instance();
    const bool overNode =
        area.model->kind() == KXTextModel::TREE_MODEL && area.treeNodeAreaAt(x, y, true) != nullptr;
    if (application != nullptr) {
        application->setHyperlinkCursor(overNode);
    }
    return overNode;
}

bool KXTextView::onPointerDrag(int x, int y) {
    // The result tells what the drag needs: 0 no redraw, 1 a redraw, 2 a redraw with scrolling set
    // backward, 3 the same with scrolling set forward. Results 0 and 1 also end a scrolling
    // direction set by an earlier drag.
    switch (selectionModel().extendTo(area.realX(x), y)) {
    case 0:
        stopSelectionScrolling();
        break;
    case 1:
        stopSelectionScrolling();
        refreshApplicationWindow();
        break;
    case 2:
        startSelectionScrolling(false);
        refreshApplicationWindow();
        break;
    case 3:
        startSelectionScrolling(true);
        refreshApplicationWindow();
        break;
    default:
        break;
    }
    return true;
}

void KXTextView::onScrollbarStep(int direction, int steps) {
    if (direction != VERTICAL) {
        return;
    }
    // The sign gives the direction and the absolute value the number of lines: -3 turns back by
    // three.
    turnPage(steps > 0, KXTextAreaController::ScrollByLines, std::abs(steps));
    refreshApplicationWindow();
}

void KXTextView::onScrollbarPageStep(int direction, int steps) {
    if (direction != VERTICAL) {
        return;
    }
    turnPage(steps > 0, KXTextAreaController::ScrollWholePage, std::abs(steps));
    refreshApplicationWindow();
}

void KXTextView::setModel(const KXSharedPtr<KXTextModel> &model) {
    if (myBusyDepth > 0) {
        // The work on the stack still walks the old model's paragraphs.
        myPendingModel = model;
        // The flag is needed beside the pointer because the pending model may itself be null. A
        // later call replaces a model that is still waiting.
        myHasPendingModel = true;
        return;
    }
    // Must run before area takes the new model, since the mark is recognised by the old one.
    // Setting the same model again keeps the mark.
    if (model.get() != area.model.get()) {
        dropWordMark();
    }
    clearCaches();
    area.setModel(model);
}

void KXTextView::dropWordMark() {
    // The mark's paragraph reads its model's rows; it must not outlive them.
    const KXSharedPtr<KXTextParagraphCursor> &marked = WordMarkCursor.paragraphCursor();
    // The mark is global and may stand in another model, in which case it is left alone.
    if (!marked.isNull() && &marked->model() == area.model.get()) {
        WordMarkCursor = KXTextCursor();
    }
}

void KXTextView::applyPendingModel() {
    if (!myHasPendingModel) {
        return;
    }
    // The local reference keeps the model alive while the pending state is emptied. The state is
    // emptied before setModel runs, so the same model is not applied twice.
    const KXSharedPtr<KXTextModel> model = myPendingModel;
    myPendingModel = nullptr;
    myHasPendingModel = false;
    setModel(model);
}

KXSharedPtr<KXTextView::PositionIndicator>
KXTextView::createPositionIndicator(const KXSharedPtr<KXTextPositionIndicatorInfo> &info) {
    return KXSharedPtr<PositionIndicator>(new PositionIndicator(*this, info));
}

KXTextSelectionModel &KXTextView::selectionModel() {
    return area.selectionModel();
}

void KXTextView::clearSelection() {
    selectionModel().clear();
}

void KXTextView::extendSelection(int x, int y) {
    if (!isSelectionEnabled()) {
        return;
    }
    selectionModel().activate(area.realX(x), y);
    refreshApplicationWindow();
}

void KXTextView::turnPage(bool forward, int mode, int amount) {
    // The page is fitted to the current window first, so that the scroll is requested from an
    // up-to-date layout.
    prepareArea();
    area.requestScroll(forward, mode, amount);
}

void KXTextView::clearLayout() {
    area.rebuild(true);
}

void KXTextView::forceRepaint() {
    myScrollbarNeedsUpdate = true;
}

void KXTextView::clearCaches() {
    area.clear();
    myTextSizes.clear();
    myTextBreaks.clear();
}

void KXTextView::jumpToPosition(int paragraph, int word, int character) {
    gotoParagraph(paragraph, false);
    // Word and character have a meaning only inside the wanted paragraph, so they are dropped when
    // the page did not land there.
    if (!area.startCursor.isNull() && area.startCursor.paragraphIndex() == paragraph) {
        area.placeStartCursor(paragraph, word, character);
    }
}

void KXTextView::jumpToDevicePage(int page) {
    if (page < 1 || page > KXTextViewHooks::pageStarts()) {
        return;
    }
    // Pages count from 1 and the stored starts from 0: page 3 reads entry 2.
    const ReadingPosition start = KXTextViewHooks::pageStart(page - 1);
    jumpToPosition(start.paragraph, start.word, start.character);
}

ReadingPosition KXTextView::startPosition() const {
    const KXTextCursor &start = area.startCursor;
    if (start.isNull()) {
        return ReadingPosition();
    }
    return ReadingPosition(start.paragraphIndex(), start.elementIndex(), start.charIndex());
}

ReadingPosition KXTextView::endPosition() const {
    const KXTextCursor &end = area.endCursor;
    if (end.isNull()) {
        return ReadingPosition();
    }
    return ReadingPosition(end.paragraphIndex(), end.elementIndex(), end.charIndex());
}

// Finds the page that holds the position, counted from 1, or 0 when there are no page starts. The
// search relies on starts in ascending order. With starts at paragraphs 0, 10 and 20, paragraph 10
// equals entry 1 and gives page 2; paragraph 15 stops at entry 2, the first one beyond it, and
// also gives 2; paragraph 25 passes them all and gives the last page, 3.
int KXTextView::devicePageOf(const ReadingPosition &position) {
    const int size = KXTextViewHooks::pageStarts();
    if (size == 0) {
        return 0;
    }
    int page = 0;
    for (int i = 0; i < size; ++i) {
        const ReadingPosition entry = KXTextViewHooks::pageStart(i);
        if (entry > position) {
            page = i;
            break;
        }
        if (entry == position) {
            page = i + 1;
            break;
        }
    }
    if (page == 0 && KXTextViewHooks::pageStart(size - 1).paragraph <= position.paragraph) {
        page = size;
    }
    return std::max(1, std::min(page, size));
}

KXSharedPtr<KXTextView::PositionIndicator> KXTextView::positionIndicator() {
    // Made on first need and then kept with the settings object of that moment. While there are no
    // settings the answer is null, and the next call tries again.
    if (myIndicator.isNull()) {
        const KXSharedPtr<KXTextPositionIndicatorInfo> info = indicatorInfo();
        if (!info.isNull()) {
            myIndicator = createPositionIndicator(info);
        }
    }
    return myIndicator;
}

void KXTextView::startSelectionScrolling(bool forward) {
    if (mySelectionScroller.isNull()) {
        mySelectionScroller =
            KXSharedPtr<KXTextSelectionScroller>(new KXTextSelectionScroller(*this));
    }
    const int direction =
        forward ? KXTextSelectionScroller::Forward : KXTextSelectionScroller::Backward;
    if (mySelectionScroller->direction() != direction) {
        mySelectionScroller->setDirection(direction);
    }
}

void KXTextView::stopSelectionScrolling() {
    if (!mySelectionScroller.isNull()) {
        mySelectionScroller->setDirection(KXTextSelectionScroller::None);
    }
}

QString KXTextView::markedWord() {
    return selectionModel().markedWord();
}

QString KXTextView::markNextWord() {
    return selectionModel().markNextWord();
}

QString KXTextView::markPreviousWord() {
    return selectionModel().markPreviousWord();
}

QString KXTextView::markWordBelow() {
    return selectionModel().markWordBelow();
}

QString KXTextView::markWordAbove() {
    return selectionModel().markWordAbove();
}

const KXTextModel *KXTextView::treeModel() const {
    const KXTextModel *model = area.model.get();
    // Null stands for a missing model as well as for one of another kind, so a caller needs a
    // single check.
    return model != nullptr && model->kind() == KXTextModel::TREE_MODEL ? model : nullptr;
}
