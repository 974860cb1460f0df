/*
 * Keeps the program's one set of hooks in a function-local static and reads it through helpers
 * that mostly turn an unset pointer into 0 or null.
 */
#include "KXTextViewHooks.h"

KXTextViewHooks &KXTextViewHooks::installed() {
    static KXTextViewHooks hooks;
    return hooks;
}

int KXTextViewHooks::pageStarts() {
    const KXTextViewHooks &hooks = installed();
    if (hooks.pageStartCount == nullptr || hooks.pageStartAt == nullptr) {
        return 0;
    }
    const int count = hooks.pageStartCount();
    return count > 0 ? count : 0;
}

// The hook is called unchecked, so index must lie in 0..pageStarts() - 1; while the hook is unset
// pageStarts() is 0 and no index is valid.
ReadingPosition KXTextViewHooks::pageStart(int index) {
    return installed().pageStartAt(index);
}

int KXTextViewHooks::pageCount() {
    const int *count = installed().bookPageCount;
    return count != nullptr ? *count : 0;
}

int KXTextViewHooks::tableState() {
    const int *state = installed().pageTableState;
    return state != nullptr ? *state : 0;
}

int *KXTextViewHooks::readingWindowPage() {
    const KXTextViewHooks &hooks = installed();
    return hooks.currentPage != nullptr ? hooks.currentPage() : nullptr;
}
