#include "ResetBidiEntry.h"

// The first call creates the entry; later calls return it.
const KXSharedPtr<KXTextParagraphEntry> &ResetBidiEntry::shared() {
    static const KXSharedPtr<KXTextParagraphEntry> entry(new ResetBidiEntry());
    return entry;
}
