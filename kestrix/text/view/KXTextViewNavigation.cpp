// The moves of a text view to a place in the text rather than by a page:
// paragraphs, sections, search hits and the device's contents rows.

#include <algorithm>

#include "ContentsModel.h"
#include "KXApplicationHooks.h"
#include "KXDeviceScreen.h"
#include "KXPaintContext.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphCursor.h"
#include "KXTextSelectionModel.h"
#include "KXTextTreeNodeArea.h"
#include "KXTextTreeParagraph.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"
#include "KXTextViewPositionIndicator.h"

// Rebuilds both tables unless the size table already has count + 1 entries. Only that length is
// compared, so new content with an equal paragraph count is noticed only if the table was emptied
// first. Without a model the size table is the single entry 0. Five paragraphs with an end-of-text
// one at 2 give the sizes 0 1 2 3 4 5 and the one break 2.
void KXTextView::fillTextTables() {
    const KXTextModel *model = area.model.get();
    const int count = model != nullptr ? model->paragraphCount() : 0;
    if (myTextSizes.size() == static_cast<std::size_t>(count) + 1) {
        return;
    }
    // Every paragraph counts one, as the strip measures paragraphs.
    myTextSizes.resize(static_cast<std::size_t>(count) + 1);
    myTextBreaks.clear();
    for (int i = 0; i <= count; ++i) {
        myTextSizes[i] = static_cast<std::uint32_t>(i);
        // The loop runs one round past the last paragraph for the closing size entry, so that
        // round must not ask the model for a paragraph.
        if (i < count && model->paragraph(i)->kind() == KXTextParagraph::END_OF_TEXT_PARAGRAPH) {
            myTextBreaks.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

const std::vector<std::uint32_t> &KXTextView::textSizeTable() {
    fillTextTables();
    return myTextSizes;
}

const std::vector<std::uint32_t> &KXTextView::textBreakTable() {
    fillTextTables();
    return myTextBreaks;
}

// The page's end decides the section; the start cursor stands in while the end is not placed. With
// breaks 4 and 9, paragraph 4 gives 0, paragraph 5 gives 1 and paragraph 10 gives 2. That last
// value is the table's size, so callers compare it before they use it as an index.
std::size_t KXTextView::sectionBreakAt() {
    fillTextTables();
    const KXTextCursor &cursor = area.endCursor.isNull() ? area.startCursor : area.endCursor;
    if (cursor.isNull()) {
        return 0;
    }
    const auto paragraph = static_cast<std::uint32_t>(cursor.paragraphIndex());
    return static_cast<std::size_t>(
        std::lower_bound(myTextBreaks.begin(), myTextBreaks.end(), paragraph) -
        myTextBreaks.begin());
}

// The paragraph after the previous break: with breaks 4 and 9 and the page in paragraph 6, the
// break index is 1 and the section starts at 5.
int KXTextView::sectionStartParagraph() {
    const std::size_t at = sectionBreakAt();
    return at == 0 ? 0 : static_cast<int>(myTextBreaks[at - 1]) + 1;
}

// In the same example the section ends at 9, the break paragraph itself. Past the last break the
// result is the paragraph count, which is no valid paragraph index.
int KXTextView::sectionEndParagraph() {
    const std::size_t at = sectionBreakAt();
    if (at >= myTextBreaks.size()) {
        return area.model.isNull() ? 0 : area.model->paragraphCount();
    }
    return static_cast<int>(myTextBreaks[at]);
}

void KXTextView::gotoParagraph(int index, bool end) {
    const KXTextModel *model = area.model.get();
    if (model == nullptr) {
        return;
    }
    const KXTextCursor &start = area.startCursor;
    const KXTextCursor &pageEnd = area.endCursor;
    // The page already runs from the very start of the text to its very end and index lies on it,
    // so there is nowhere to move.
    if (!start.isNull() && start.isStartOfParagraph() && start.paragraphCursor()->isFirst() &&
        index >= start.paragraphIndex() && !pageEnd.isNull() && pageEnd.isEndOfParagraph() &&
        pageEnd.paragraphCursor()->isLast() && index <= pageEnd.paragraphIndex()) {
        return;
    }
    const int count = model->paragraphCount();
    if (model->kind() == KXTextModel::TREE_MODEL && index >= 0 && index < count) {
        auto *tree = dynamic_cast<KXTextTreeParagraph *>(model->paragraph(index));
        // Outside a scroll-bar move the tree is changed to suit the target, and the area is
        // rebuilt because its rows were laid out for the old state.
        if (tree != nullptr && !myKeepTreeState) {
            tree->expandToRoot();
            area.rebuild(true);
        } else if (tree != nullptr) {
            // While the tree state is kept, a target under a closed node is replaced by that node.
            // The loop does not stop at the first closed parent but runs up to the root, so closed
            // ends as the outermost one; an inner one would itself be hidden.
            const KXTextTreeParagraph *closed = nullptr;
            for (const KXTextTreeParagraph *p = tree->parent(); p != nullptr; p = p->parent()) {
                if (!p->isOpen()) {
                    closed = p;
                }
            }
            if (closed != nullptr) {
                const int requested = index;
                while (index > 0 && model->paragraph(index) != closed) {
                    --index;
                }
                // A page end is the first position past the page, so it goes one paragraph further
                // to keep the closed node's row on the page: hidden paragraph 8 under closed node
                // 5 gives 6.
                if (end && index != requested) {
                    ++index;
                }
            }
        }
    }
    // A start needs a paragraph that exists, while an end may lie just past the last one: with 10
    // paragraphs a start takes 0..9 and an end 1..10. Other numbers place nothing.
    if (!end) {
        if (index >= 0 && index < count) {
            area.placeStartCursor(index, 0, 0);
        }
    } else if (index > 0 && index <= count) {
        area.placeEndCursor(index, 0, 0);
    }
}

void KXTextView::toSectionStart() {
    if (area.endCursor.isNull()) {
        return;
    }
    const KXTextCursor &start = area.startCursor;
    if (!start.isNull() && start.isStartOfParagraph() && start.paragraphCursor()->isFirst()) {
        return;
    }
    const std::size_t at = sectionBreakAt();
    const int target = at == 0 ? 0 : static_cast<int>(myTextBreaks[at - 1]);
    gotoParagraph(target, false);
    refreshApplicationWindow();
}

void KXTextView::toSectionEnd() {
    if (area.model.isNull() || area.endCursor.isNull()) {
        return;
    }
    if (area.endCursor.isEndOfParagraph() && area.endCursor.paragraphCursor()->isLast()) {
        return;
    }
    const std::size_t at = sectionBreakAt();
    if (at >= myTextBreaks.size()) {
        gotoParagraph(area.model->paragraphCount(), true);
        area.endCursor.nextParagraph();
    } else {
        // The end is first placed at the start of the paragraph before the break, and
        // toParagraphEnd below then takes that paragraph in: with the break at 9 the page ends
        // with paragraph 8.
        gotoParagraph(static_cast<int>(myTextBreaks[at]) - 1, true);
    }
    area.endCursor.toParagraphEnd();
    refreshApplicationWindow();
}

// Jumps to the paragraph the offset selects, lays the page out, then corrects the place line by
// line with the indicator's measure. The section's bounds come from the indicator too, so without
// one nothing moves.
void KXTextView::gotoSectionOffset(std::uint32_t offset) {
    BusyScope busy(*this);
    if (area.model.isNull()) {
        return;
    }
    // The local pointer keeps the indicator alive through all the layouts below.
    const KXSharedPtr<PositionIndicator> indicator = positionIndicator();
    if (indicator.isNull()) {
        return;
    }
    fillTextTables();
    const std::vector<std::uint32_t> &size = myTextSizes;
    const int count = area.model->paragraphCount();
    const auto s = static_cast<std::size_t>(std::max(0, indicator->sectionStartParagraph()));
    const auto e = static_cast<std::size_t>(std::max(0, indicator->sectionEndParagraph()));
    if (count == 0 || e >= size.size() || s > e) {
        return;
    }
    // An empty section would wrap the last offset round.
    const std::uint32_t span = size[e] - size[s];
    // Holds the offset inside the section: a section from 5 to 9 has a span of 4, so an offset of
    // 100 becomes 3.
    offset = std::min(offset, span > 0 ? span - 1 : 0);
    const std::uint32_t target = size[s] + offset;
    // Entry i of the table is i, so the search finds the target itself: section start 5 and offset
    // 3 give 8. The table has one entry more than the model has paragraphs, hence the clamp in the
    // look-up that follows.
    int i = static_cast<int>(std::lower_bound(size.begin(), size.end(), target) - size.begin());
    if (area.model->paragraph(std::min(i, count - 1))->kind() ==
        KXTextParagraph::END_OF_SECTION_PARAGRAPH) {
        gotoParagraph(i, true);
        return;
    }
    // Starts one paragraph early except at the section's first: 8 becomes 7, while 5 stays 5.
    if (static_cast<int>(s) < i) {
        --i;
    }
    gotoParagraph(i, false);
    // The measuring below needs both cursors, so the page must be laid out first.
    prepareArea();
    if (area.startCursor.isNull() || area.endCursor.isNull()) {
        return;
    }
    std::uint32_t endSize = indicator->sizeOfTextBeforeCursor(area.endCursor);
    if (offset < endSize) {
        // Each step must move the page, or the walk would never end at the
        // text's start.
        do {
            const KXTextCursor before = area.startCursor;
            turnPage(false, KXTextAreaController::ScrollByLines, 1);
            // turnPage only queues the scroll; without this call the cursors, and the sizes taken
            // from them, would stay as they were.
            prepareArea();
            if (area.startCursor.isNull() || area.endCursor.isNull() ||
                area.startCursor == before ||
                indicator->sizeOfTextBeforeCursor(area.startCursor) <= size[s]) {
                break;
            }
            endSize = indicator->sizeOfTextBeforeCursor(area.endCursor);
        } while (offset < endSize);
        if (endSize < offset) {
            // The walk back went too far, so one line forward is queued; the prepareArea call in
            // onScrollbarMoved carries it out.
            turnPage(true, KXTextAreaController::ScrollByLines, 1);
        }
    } else {
        // The walk forward ends when the page's end reaches the offset, or as soon as the size
        // before the page's start stops growing, so it cannot run on for ever at the end of the
        // text.
        std::uint32_t previous = indicator->sizeOfTextBeforeCursor(area.startCursor);
        while (endSize < offset) {
            turnPage(true, KXTextAreaController::ScrollByLines, 1);
            prepareArea();
            if (area.startCursor.isNull() || area.endCursor.isNull()) {
                break;
            }
            const std::uint32_t current = indicator->sizeOfTextBeforeCursor(area.startCursor);
            if (current <= previous) {
                break;
            }
            previous = current;
            endSize = indicator->sizeOfTextBeforeCursor(area.endCursor);
        }
    }
}

void KXTextView::onScrollbarMoved(int direction, int full, int from, int to) {
    if (direction != VERTICAL) {
        return;
    }
    BusyScope busy(*this);
    selectionModel().deactivate();
    if (area.model.isNull() || area.startCursor.isNull() || area.endCursor.isNull()) {
        return;
    }
    // Makes gotoParagraph leave closed tree nodes closed. The flag is reset only after
    // prepareArea, and no return may come in between, or later jumps would go on keeping the tree
    // closed.
    myKeepTreeState = true;
    // A range that starts at 0 wins even when it also reaches full, as when the thumb fills the
    // whole bar. A range that touches neither end passes its start, to, as an offset into the
    // section.
    if (from == 0) {
        toSectionStart();
    } else if (to == full) {
        toSectionEnd();
    } else {
        gotoSectionOffset(static_cast<std::uint32_t>(to));
    }
    prepareArea();
    myScrollbarNeedsUpdate = false;
    myKeepTreeState = false;
    refreshApplicationWindow();
}

// Lets the model collect the hits, then shows one of them: the first or last when wholeText is
// set, else the nearest one in the asked direction from the page's start. The busy scope keeps the
// plain model pointer valid throughout.
void KXTextView::searchText(const std::string &text, bool ignoreCase, bool wholeText, bool backward,
                            bool thisSectionOnly) {
    BusyScope busy(*this);
    KXTextModel *model = area.model.get();
    if (model == nullptr || text.empty()) {
        return;
    }
    int from = 0;
    int to = model->paragraphCount();
    if (thisSectionOnly) {
        // Narrows the range to the breaks around the page: with breaks 4 and 9 and the page in
        // paragraph 6 it is 4 to 9. The first section keeps 0 as its start, the last keeps the
        // paragraph count as its end.
        const std::size_t at = sectionBreakAt();
        if (at != 0) {
            from = static_cast<int>(myTextBreaks[at - 1]);
        }
        if (at < myTextBreaks.size()) {
            to = static_cast<int>(myTextBreaks[at]);
        }
    }
    model->search(text, from, to, ignoreCase);
    // The search has already run, so an unplaced page skips only the move to a hit.
    if (area.startCursor.isNull()) {
        return;
    }
    area.rebuild(true);
    const KXTextHit position = area.startCursor.searchPosition();
    KXTextHit hit;
    if (wholeText) {
        hit = backward ? model->lastHit() : model->firstHit();
    } else {
        hit = backward ? model->hitBefore(position) : model->hitAfter(position);
    }
    showHit(hit);
    refreshApplicationWindow();
}

void KXTextView::showHit(const KXTextHit &hit) {
    BusyScope busy(*this);
    // A negative paragraph means that there is no hit, so callers can pass on the result of a
    // search that found nothing.
    if (hit.paragraph < 0) {
        return;
    }
    if (area.startCursor.isNull()) {
        prepareArea();
        if (area.startCursor.isNull()) {
            return;
        }
    }
    if (area.endCursor.isNull()) {
        prepareArea();
    }
    bool moved = false;
    const KXTextHit start = area.startCursor.searchPosition();
    // A hit already on the page leaves the page where it is.
    const bool onPage =
        !(hit < start) && !area.endCursor.isNull() && hit < area.endCursor.searchPosition();
    // A hit further on in the paragraph the page starts in is reached by paging forward, since a
    // jump to that paragraph's start would move the page back first. A hit before the page's start
    // needs the jump even within the same paragraph.
    if (!onPage && (hit.paragraph != area.startCursor.paragraphIndex() || hit < start)) {
        gotoParagraph(hit.paragraph, false);
        prepareArea();
        moved = true;
    }
    if (area.endCursor.isNull()) {
        prepareArea();
    }
    // A page that no longer moves ends the walk: the hit lies past the text
    // the view can reach.
    while (!area.endCursor.isNull() && area.endCursor.searchPosition() < hit) {
        const KXTextCursor before = area.endCursor;
        turnPage(true, KXTextAreaController::ScrollWholePage, 0);
        prepareArea();
        moved = true;
        if (area.endCursor.isNull() || area.endCursor == before) {
            break;
        }
    }
    if (moved) {
        refreshApplicationWindow();
    }
}

// Searches back from the page's start, while findNextHit searches on from its end, so hits on the
// page shown are stepped over.
void KXTextView::findPreviousHit() {
    if (area.startCursor.isNull() || area.model.isNull()) {
        return;
    }
    showHit(area.model->hitBefore(area.startCursor.searchPosition()));
}

void KXTextView::findNextHit() {
    if (area.endCursor.isNull() || area.model.isNull()) {
        return;
    }
    showHit(area.model->hitAfter(area.endCursor.searchPosition()));
}

bool KXTextView::canFindPrevious() const {
    if (area.startCursor.isNull() || area.model.isNull()) {
        return false;
    }
    return area.model->hitBefore(area.startCursor.searchPosition()).paragraph >= 0;
}

bool KXTextView::canFindNext() const {
    if (area.endCursor.isNull() || area.model.isNull()) {
        return false;
    }
    return area.model->hitAfter(area.endCursor.searchPosition()).paragraph >= 0;
}

// A row with a node mark toggles that node; this is tried in all columns before the text.
// Otherwise the row's paragraph is looked up, its reference is opened in the book text view and
// the menu is closed. That second case returns false, as no node changed.
bool KXTextView::followContentsRow(int row) {
    const KXTextModel *model = treeModel();
    if (model == nullptr) {
        return false;
    }
    // Only the ten rows of the list exist, and only on the screen.
    if (row < 0 || row >= KXDeviceScreen::ContentsRowCount) {
        return false;
    }
    const int y = KXDeviceScreen::contentsRowY(row);
    if (y >= context().height()) {
        return false;
    }
    for (int x : KXDeviceScreen::ContentsColumnX) {
        if (const KXTextTreeNodeArea *node = area.treeNodeAreaAt(x, y, true)) {
            return toggleTreeNode(node->ParagraphIndex);
        }
    }
    int paragraph = -1;
    for (int x : KXDeviceScreen::ContentsColumnX) {
        paragraph = area.paragraphAt(x + KXDeviceScreen::ContentsTextProbeShift, y, true);
        if (paragraph >= 0) {
            break;
        }
    }
    if (paragraph < 0 || paragraph >= model->paragraphCount()) {
        return false;
    }

    const KXTextViewHooks &hooks = KXTextViewHooks::installed();
    const auto *contents = dynamic_cast<const ContentsModel *>(model);
    const auto *entry = dynamic_cast<const KXTextTreeParagraph *>(model->paragraph(paragraph));
    // -1 stands for no place to go: the model is not a contents model or the paragraph is not a
    // tree one. The menu is closed below all the same.
    const int reference = contents != nullptr && entry != nullptr ? contents->reference(entry) : -1;
    KXTextView *bookView = hooks.bookTextView != nullptr ? hooks.bookTextView() : nullptr;
    if (reference >= 0 && bookView != nullptr) {
        if (hooks.showBookTextView != nullptr) {
            hooks.showBookTextView();
        }
        bookView->gotoParagraph(reference, false);
        // Moves the book view to the start of the device page that holds the reference. With pages
        // starting at paragraphs 0, 10 and 20, reference 13 gives page 2, whose start is entry 1,
        // paragraph 10. Page 0, from an empty table, leaves the view at the reference, and the
        // window's number becomes 1.
        const int page = devicePageOf(bookView->startPosition());
        if (hooks.refreshRequest != nullptr) {
            *hooks.refreshRequest = 1;
        }
        if (page > 0) {
            const ReadingPosition start = KXTextViewHooks::pageStart(page - 1);
            bookView->jumpToPosition(start.paragraph, start.word, start.character);
        }
        if (int *currentPage = KXTextViewHooks::readingWindowPage()) {
            *currentPage = std::max(1, page);
        }
    }
    KXApplicationHooks &application = KXApplicationHooks::installed();
    if (application.menuLevel != nullptr) {
        *application.menuLevel = 0;
    }
    if (application.showMenuLevel != nullptr) {
        application.showMenuLevel(0);
    }
    if (hooks.repaintReadingWindow != nullptr) {
        hooks.repaintReadingWindow();
    }
    return false;
}

void KXTextView::refreshContentsSelection(int paragraphIndex) {
    if (area.model.isNull()) {
        return;
    }
    area.model->markParagraph(paragraphIndex);
    // The rebuild must follow the mark, so that the rows are laid out again with the new one.
    area.rebuild(true);
}
