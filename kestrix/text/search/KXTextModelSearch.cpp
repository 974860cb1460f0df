// The text model's search, marks and hit queries.

#include <algorithm>

#include "KXEntryBytes.h"
#include "KXSearchKey.h"
#include "KXTextHits.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphEntry.h"
#include "KXTextParagraphIterator.h"

// A match never spans two text records: a control between two pieces of a
// word is a boundary for the search too.
void KXTextModel::search(const std::string &text, int firstParagraph, int endParagraph,
                         bool ignoreCase) {
    const KXSearchKey key(text, ignoreCase);
    myHits.clear();
    // An empty text would stand at every byte of the book: it finds nothing.
    if (key.length() == 0) {
        return;
    }
    const int count = paragraphCount();
    const int first = std::min(std::max(firstParagraph, 0), count);
    const int end = std::min(std::max(endParagraph, 0), count);
    for (int p = first; p < end; ++p) {
        KXTextParagraphIterator it(*paragraph(p));
        std::uint32_t offset = 0;
        for (; !it.atEnd(); it.next()) {
            if (it.code() != KXTextParagraphEntry::TEXT_ENTRY) {
                continue;
            }
            const std::uint32_t length = KXEntryBytes::readUInt32(it.current() + 1);
            const char *bytes = reinterpret_cast<const char *>(it.current() + 5);
            for (int m = key.findIn(bytes, static_cast<int>(length), 0); m != -1;
                 m = key.findIn(bytes, static_cast<int>(length), m + 1)) {
                myHits.emplace_back(p, static_cast<std::int32_t>(offset) + m, key.length());
            }
            offset += length;
        }
    }
}

void KXTextModel::markParagraph(int paragraphIndex) {
    if (paragraphIndex < 0 || paragraphIndex >= paragraphCount()) {
        return;
    }
    myHits.emplace_back(paragraphIndex, 0,
                        static_cast<std::int32_t>(paragraph(paragraphIndex)->textLength()));
}

KXTextHit KXTextModel::firstHit() const {
    return KXTextHits::first(myHits);
}

KXTextHit KXTextModel::lastHit() const {
    return KXTextHits::last(myHits);
}

KXTextHit KXTextModel::hitBefore(const KXTextHit &position) const {
    return KXTextHits::before(myHits, position);
}

KXTextHit KXTextModel::hitAfter(const KXTextHit &position) const {
    return KXTextHits::after(myHits, position);
}
