#include "KXTextArea.h"

#include <vector>

#include "KXPaintContext.h"
#include "KXTextDirection.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursor.h"
#include "KXTextSelectionModel.h"
#include "KXTextWord.h"
#include "KXUnicodeUtil.h"

KXTextArea::KXTextArea(KXPaintContext &context, const Properties &properties)
    : context(context), properties(properties) {}

// The members go in the reverse of their order: the selection model first,
// the mirrored context last.
KXTextArea::~KXTextArea() = default;

void KXTextArea::setModel(const KXSharedPtr<KXTextModel> &newModel) {
    clear();
    if (newModel.isNull() || newModel->paragraphCount() == 0) {
        model.reset();
        return;
    }
    model = newModel;
    if (KXTextDirection::isRightToLeft(*model)) {
        mirroredContext = KXSharedPtr<KXMirroredPaintContext>(new KXMirroredPaintContext(context));
    } else {
        mirroredContext.reset();
    }
    startCursor.setParagraphCursor(KXTextParagraphCursor::cursor(*model, 0));
    endCursor.setParagraphCursor(KXSharedPtr<KXTextParagraphCursor>());
}

void KXTextArea::clear() {
    startCursor.setParagraphCursor(KXSharedPtr<KXTextParagraphCursor>());
    endCursor.setParagraphCursor(KXSharedPtr<KXTextParagraphCursor>());
    lineInfos.clear();
    elementAreas.clear();
    treeNodeAreas.clear();
    // The styles of another book's paragraphs are no use to this one.
    decoratedStyles.clear();
    if (!selectionModelPtr.isNull()) {
        selectionModelPtr->clear();
    }
}

KXTextSelectionModel &KXTextArea::selectionModel() {
    if (selectionModelPtr.isNull()) {
        selectionModelPtr = KXSharedPtr<KXTextSelectionModel>(new KXTextSelectionModel(*this));
    }
    return *selectionModelPtr;
}

KXPaintContext &KXTextArea::drawingContext() const {
    if (!mirroredContext.isNull()) {
        return *mirroredContext;
    }
    return context;
}

bool KXTextArea::runsAgainstPage(const KXTextParagraphCursor &paragraph) const {
    return (paragraph.baseBidiLevel() == 1) != isRightToLeft();
}

int KXTextArea::realX(int x) const {
    if (mirroredContext.isNull()) {
        return x;
    }
    return context.width() - x - 1;
}

bool KXTextArea::hyphenBefore(const KXTextWord &word, int pos) {
    if (pos <= 0) {
        return false;
    }
    // A hyphen-minus is ASCII, so its single byte suffices.
    const std::size_t offset = utf8CharsToBytes(word.data(), pos - 1);
    return offset < word.size() && word.data()[offset] == '-';
}

int KXTextArea::paragraphAt(int x, int y, bool absolute) const {
    if (absolute) {
        x -= hOffset;
        y -= vOffset;
    }
    int paragraph = -1;
    int lastBottom = -1;
    int left = drawingContext().width() + 1;
    int right = -1;
    // Walks the areas in reading order, remembering the extent of the row
    // last passed, so that a point in a gap between words still finds the
    // paragraph whose text surrounds it.
    for (const KXTextElementArea &area : elementAreas) {
        const bool passed = area.YEnd < y || (area.YStart <= y && area.XEnd < x);
        if (passed) {
            paragraph = area.ParagraphIndex;
            if (area.YStart > lastBottom) {
                lastBottom = area.YEnd;
                left = area.XStart;
            }
            right = area.XEnd;
            continue;
        }
        if (area.YStart > y) {
            return area.ParagraphIndex == paragraph && left <= x && x <= right ? paragraph : -1;
        }
        if (area.XStart > x) {
            return area.ParagraphIndex == paragraph && area.YStart <= lastBottom && left < x
                       ? paragraph
                       : -1;
        }
        return area.ParagraphIndex;
    }
    return -1;
}

namespace {

// The first area of the list that holds the point; the list's order is the
// order things were placed, so where areas overlap the earlier one wins.
template <typename Area> const Area *firstAreaAt(const std::vector<Area> &areas, int x, int y) {
    for (const Area &area : areas) {
        if (area.contains(x, y)) {
            return &area;
        }
    }
    return nullptr;
}

} // namespace

const KXTextElementArea *KXTextArea::elementAreaAt(int x, int y, bool absolute) const {
    if (absolute) {
        x -= hOffset;
        y -= vOffset;
    }
    return firstAreaAt(elementAreas, x, y);
}

const KXTextTreeNodeArea *KXTextArea::treeNodeAreaAt(int x, int y, bool absolute) const {
    if (absolute) {
        x -= hOffset;
        y -= vOffset;
    }
    return firstAreaAt(treeNodeAreas, x, y);
}
