#ifndef KXTEXTPARAGRAPHCURSORCACHE_H
#define KXTEXTPARAGRAPHCURSORCACHE_H

#include "KXSharedPtr.h"

class KXTextParagraph;
class KXTextParagraphCursor;

// The process-wide cache of paragraph cursors, by paragraph address and
// index (a paragraph without text may stand at many indexes of its model).
// It holds weak pointers only, besides the cursor made last, which stays
// alive even while no position holds it. A cursor's entry goes when the
// cursor dies, so the cache holds no more entries than living cursors.
class KXTextParagraphCursorCache {
public:
    KXTextParagraphCursorCache() = delete;

    // Empty when the paragraph has no living cursor.
    static KXSharedPtr<KXTextParagraphCursor> get(const KXTextParagraph *paragraph, int index);
    // Caches the cursor and makes it the one made last.
    static void put(const KXTextParagraph *paragraph, int index,
                    const KXSharedPtr<KXTextParagraphCursor> &cursor);
    // Drops every entry and the last-made cursor (the area was rebuilt).
    static void clear();
    // The entry of the dying cursor of the index goes, if it has one.
    static void forget(int index);
    // Entries.
    static int size();
};

#endif // KXTEXTPARAGRAPHCURSORCACHE_H
