/*
 * Builds the element list of one paragraph and hands out cursors over it. cursor() asks the cache
 * first and on a miss makes a plain or tree cursor, whose constructor runs fill(), then caches it.
 * fill() joins the shared list made last or builds a list of its own, and clear(), run by the
 * destructor, undoes whichever was done. The shared lists are counted without a lock, so cursors
 * must be made and dropped on one thread.
 */
#include "KXTextParagraphCursor.h"

#include <algorithm>
#include <new>
#include <utility>

#include "KXTextControlElement.h"
#include "KXTextDirection.h"
#include "KXTextElementBuilder.h"
#include "KXTextElementPool.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphCursorCache.h"
#include "KXTextParagraphIterator.h"
#include "KXTextPlainParagraphCursor.h"
#include "KXTextSpecialElement.h"
#include "KXTextTreeParagraphCursor.h"

// A list of elements that any cursor of its paragraph may take.
struct KXTextParagraphCursor::SharedElements {
    std::vector<KXTextElement *> elements;
    // Compared as addresses in fill() to tell whether the list fits; not followed from here.
    const KXTextModel *model;
    const KXTextParagraph *paragraph;
    // Cursors whose myShared points here. The one that brings it to 0 deletes the list.
    unsigned users;
};

// Not counted in users, so it must be reset when the list it points to is deleted.
KXTextParagraphCursor::SharedElements *KXTextParagraphCursor::ourLastShared = nullptr;

namespace {

// Elements that carry no position: controls and the pool's shared ones.
bool sharable(const std::vector<KXTextElement *> &elements) {
    for (const KXTextElement *element : elements) {
        switch (element->kind()) {
        case KXTextElement::WORD_ELEMENT:
        case KXTextElement::IMAGE_ELEMENT:
        case KXTextElement::STYLE_ELEMENT:
        case KXTextElement::FIXED_HSPACE_ELEMENT:
            return false;
        default:
            break;
        }
    }
    // An empty list stays with its cursor, so a paragraph without elements does not push out the
    // shared list made last.
    return !elements.empty();
}

} // namespace

// Cells of a plain model's cursor, the one made by the thousand; a larger
// cursor comes from the heap.
void *KXTextParagraphCursor::operator new(std::size_t size) {
    return KXTextLastingCells<KXTextPlainParagraphCursor>::allocate(size);
}

void KXTextParagraphCursor::operator delete(void *cursor, std::size_t size) {
    KXTextLastingCells<KXTextPlainParagraphCursor>::free(cursor, size);
}

KXSharedPtr<KXTextParagraphCursor> KXTextParagraphCursor::cursor(const KXTextModel &model,
                                                                 int index) {
    if (model.paragraphCount() == 0) {
        return KXSharedPtr<KXTextParagraphCursor>();
    }
    // In a model of 10 paragraphs -1 becomes 0 and 12 becomes 9. The cache is asked with the
    // clamped index, so 12 and 9 find the same cursor.
    index = std::max(0, std::min(index, model.paragraphCount() - 1));
    const KXTextParagraph *paragraph = model.paragraph(index);
    KXSharedPtr<KXTextParagraphCursor> cached = KXTextParagraphCursorCache::get(paragraph, index);
    if (!cached.isNull()) {
        return cached;
    }
    KXSharedPtr<KXTextParagraphCursor> made;
    if (model.kind() == KXTextModel::TREE_MODEL) {
        made = KXSharedPtr<KXTextParagraphCursor>(new KXTextTreeParagraphCursor(model, index));
    } else {
        made = KXSharedPtr<KXTextParagraphCursor>(new KXTextPlainParagraphCursor(model, index));
    }
    KXTextParagraphCursorCache::put(paragraph, index, made);
    return made;
}

KXTextParagraphCursor::KXTextParagraphCursor(const KXTextModel &model, int index)
    : myModel(model), myIndex(std::max(0, std::min(index, model.paragraphCount() - 1))) {
    // Runs while just the base part exists, so fill() must not call isLast(), previous() or
    // next(), which are pure virtual here.
    fill();
}

KXTextParagraphCursor::~KXTextParagraphCursor() {
    clear();
    // The index is enough: forget() takes an entry of it whose weak pointer has expired, so a
    // living cursor at the same index of another model keeps its own.
    KXTextParagraphCursorCache::forget(myIndex);
}

const KXTextParagraph &KXTextParagraphCursor::paragraph() const {
    return *myModel.paragraph(myIndex);
}

int KXTextParagraphCursor::paragraphKind(int i) const {
    return myModel.paragraph(i)->kind();
}

// An end-of-text paragraph counts as first itself: with one at index 4, both 4 and 5 are first.
// Index 0 is tested before the rest, so paragraph -1 is not asked for.
bool KXTextParagraphCursor::isFirst() const {
    return myIndex == 0 || paragraphKind(myIndex) == KXTextParagraph::END_OF_TEXT_PARAGRAPH ||
           paragraphKind(myIndex - 1) == KXTextParagraph::END_OF_TEXT_PARAGRAPH;
}

bool KXTextParagraphCursor::isEndOfSection() const {
    return paragraphKind(myIndex) == KXTextParagraph::END_OF_SECTION_PARAGRAPH;
}

void KXTextParagraphCursor::fill() {
    // The clamped index is 0 here yet names no paragraph.
    if (myModel.paragraphCount() == 0) {
        return;
    }
    const KXTextParagraph *const own = &paragraph();
    const int kind = paragraphKind(myIndex);
    // Empty lines and section marks hold no text to run either way.
    bool rightToLeft = myModel.isRightToLeft();
    if (kind == KXTextParagraph::TEXT_PARAGRAPH) {
        rightToLeft = KXTextDirection::isParagraphRightToLeft(myModel, myIndex);
    } else if (kind == KXTextParagraph::TREE_PARAGRAPH) {
        rightToLeft = KXTextDirection::isRightToLeft(myModel);
    }
    // Set before the shared list is tried: the level is not part of that list, and the early
    // return below would leave it at 0.
    myBaseBidiLevel = rightToLeft ? 1 : 0;
    SharedElements *const last = ourLastShared;
    if (last != nullptr && last->paragraph == own && last->model == &myModel) {
        // Three empty lines that are one paragraph object at three indexes bring this to 3 with
        // one list built.
        ++last->users;
        myShared = last;
        myElements = &last->elements;
        return;
    }
    KXTextElementPool &pool = KXTextElementPool::instance();
    switch (kind) {
    case KXTextParagraph::TEXT_PARAGRAPH:
    case KXTextParagraph::TREE_PARAGRAPH:
        // Most records make one element or more: a paragraph of controls
        // alone, as every empty line is, gets its list in one allocation.
        myOwnElements.reserve(own->entryCount());
        KXTextElementBuilder(myModel, myIndex, myOwnElements, rightToLeft).buildElements();
        break;
    case KXTextParagraph::EMPTY_LINE_PARAGRAPH:
    case KXTextParagraph::BEFORE_SKIP_PARAGRAPH:
    case KXTextParagraph::AFTER_SKIP_PARAGRAPH: {
        // Only control records make sense here; anything else is left out.
        KXTextParagraphIterator it(*own);
        for (; !it.atEnd(); it.next()) {
            if (it.code() != KXTextParagraphEntry::CONTROL_ENTRY &&
                it.code() != KXTextParagraphEntry::HYPERLINK_CONTROL_ENTRY) {
                continue;
            }
            KXSharedPtr<KXTextControlEntry> entry = it.entry().dynamicCast<KXTextControlEntry>();
            if (!entry.isNull()) {
                myOwnElements.push_back(new (pool.allocateControl()) KXTextControlElement(entry));
            }
        }
        if (kind == KXTextParagraph::EMPTY_LINE_PARAGRAPH) {
            myOwnElements.push_back(pool.emptyLineElement());
        } else if (kind == KXTextParagraph::BEFORE_SKIP_PARAGRAPH) {
            myOwnElements.push_back(pool.beforeParagraphElement());
        } else {
            myOwnElements.push_back(pool.afterParagraphElement());
        }
        break;
    }
    // End-of-section and end-of-text paragraphs land here and have an elementCount() of 0.
    default:
        break;
    }
    if (sharable(myOwnElements)) {
        myShared = new SharedElements{std::move(myOwnElements), &myModel, own, 1};
        // A moved-from vector is valid but of unspecified content; it must be empty, since clear()
        // points myElements back at it.
        myOwnElements.clear();
        myElements = &myShared->elements;
        // The list that stood here before may still have users; they reach it through their own
        // myShared.
        ourLastShared = myShared;
    }
}

namespace {

void releaseElements(std::vector<KXTextElement *> &elements) {
    KXTextElementPool &pool = KXTextElementPool::instance();
    for (KXTextElement *element : elements) {
        pool.release(element);
    }
    elements.clear();
}

} // namespace

void KXTextParagraphCursor::clear() {
    if (myShared != nullptr) {
        if (--myShared->users == 0) {
            // A newer list may have taken the place already and must then stay. Left pointing at
            // the deleted list, it would be read by the next fill().
            if (ourLastShared == myShared) {
                ourLastShared = nullptr;
            }
            releaseElements(myShared->elements);
            delete myShared;
        }
        myShared = nullptr;
        myElements = &myOwnElements;
        return;
    }
    releaseElements(myOwnElements);
}

void KXTextParagraphCursor::forgetSharedElements() {
    // The list itself stays with its users, and the last of them deletes it.
    ourLastShared = nullptr;
}
