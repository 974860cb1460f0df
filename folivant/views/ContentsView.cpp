#include "ContentsView.h"

#include "ContentsModel.h"
#include "KXApplication.h"
#include "KXApplicationHooks.h"
#include "KXTextModel.h"
#include "KXTextParagraphCursor.h"
#include "KXTextTreeParagraph.h"
#include "KXTextViewHooks.h"

KXTextView *ContentsView::bookView() {
    KXTextView *(*view)() = KXTextViewHooks::installed().bookTextView;
    return view != nullptr ? view() : nullptr;
}

bool ContentsView::isEmpty() const {
    return model().isNull() || model()->paragraphCount() == 0;
}

int ContentsView::entryReference(int entry) const {
    const auto *contents = dynamic_cast<const ContentsModel *>(model().get());
    if (contents == nullptr || entry < 0 || entry >= contents->paragraphCount()) {
        return -1;
    }
    return contents->reference(
        static_cast<const KXTextTreeParagraph *>(contents->paragraph(entry)));
}

int ContentsView::currentEntryIndex(bool strictlyAfter) const {
    const KXTextView *book = bookView();
    if (book == nullptr || book->area.startCursor.isNull()) {
        return -1;
    }
    const KXTextCursor &start = book->area.startCursor;
    int paragraph = start.paragraphIndex();
    bool boundary = start.elementIndex() == 0;
    // A page that starts at the end of a paragraph starts with the next one.
    // So does one that starts on an empty paragraph, as a page opening a
    // chapter starts on the empty end of the chapter before: counted as its
    // own, it would hold the chapter before.
    if (start.elementIndex() == start.paragraphCursor()->elementCount()) {
        boundary = true;
        ++paragraph;
    }
    const int count = isEmpty() ? 0 : model()->paragraphCount();
    for (int i = 1; i < count; ++i) {
        const int reference = entryReference(i);
        if (reference > paragraph || (reference == paragraph && !strictlyAfter && boundary)) {
            return i - 1;
        }
    }
    return count - 1;
}

void ContentsView::selectCurrentEntry() {
    if (!isEmpty()) {
        // An empty search drops every mark (hits of an earlier search).
        model()->search(std::string(), 0, 0, false);
    }
    const int entry = currentEntryIndex(true);
    refreshContentsSelection(entry);
    prepareArea();
    // The keys pick the rows of the page of ten entries the window counts
    // (row + 10 x page): the list shows that page from its first entry, and
    // the window counts the page shown. A list scrolled to the entry itself
    // would have the keys pick entries of another page than the one seen.
    const int page = entry > 0 ? entry / KXApplication::ContentsPageSize : 0;
    if (int *(*contentsPage)() = KXApplicationHooks::installed().contentsPage) {
        if (int *shown = contentsPage()) {
            *shown = page;
        }
    }
    gotoParagraph(entry < 0 ? entry : page * KXApplication::ContentsPageSize, false);
}

bool ContentsView::onUnhandledPointerPress(int x, int y) {
    const int entry = area.paragraphAt(x, y, true);
    if (entry < 0 || isEmpty() || entry >= model()->paragraphCount()) {
        return false;
    }
    const int reference = entryReference(entry);
    KXTextView *book = bookView();
    if (reference >= 0 && book != nullptr) {
        book->gotoParagraph(reference, false);
        void (*show)() = KXTextViewHooks::installed().showBookTextView;
        if (show != nullptr) {
            show();
        }
    }
    return true;
}

bool ContentsView::onUnhandledPointerMove(int x, int y) {
    const int entry = area.paragraphAt(x, y, true);
    const bool overEntry =
        entry >= 0 && !isEmpty() && entry < model()->paragraphCount() && entryReference(entry) >= 0;
    KXApplication *application = KXApplication::Instance();
    if (application != nullptr) {
        application->setHyperlinkCursor(overEntry);
    }
    return true;
}
