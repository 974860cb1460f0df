/*
 * Finds the shared entry for a kind in one of two maps, picked by the start flag, and creates it
 * on the first request.
 */
#include "KXTextControlEntryPool.h"

KXTextControlEntryPool &KXTextControlEntryPool::pool() {
    static KXTextControlEntryPool instance;
    return instance;
}

KXSharedPtr<KXTextParagraphEntry> KXTextControlEntryPool::controlEntry(unsigned char kind,
                                                                       bool start) {
    auto &entries = start ? myStartEntries : myEndEntries;
    auto it = entries.find(kind);
    if (it == entries.end()) {
        // emplace() yields the new element's iterator as first, so found and newly made entries
        // leave by the same return.
        it = entries
                 .emplace(kind,
                          KXSharedPtr<KXTextParagraphEntry>(new KXTextControlEntry(kind, start)))
                 .first;
    }
    return it->second;
}
