// The contents tree's search and marks: every hit lies in an opened branch,
// so the reader sees it.

#include "KXTextTreeModel.h"
#include "KXTextTreeParagraph.h"

void KXTextTreeModel::search(const std::string &text, int firstParagraph, int endParagraph,
                             bool ignoreCase) {
    KXTextModel::search(text, firstParagraph, endParagraph, ignoreCase);
    for (const KXTextHit &hit : hits()) {
        static_cast<KXTextTreeParagraph *>(paragraph(hit.paragraph))->expandToRoot();
    }
}

void KXTextTreeModel::markParagraph(int paragraphIndex) {
    if (paragraphIndex < 0 || paragraphIndex >= paragraphCount()) {
        return;
    }
    KXTextModel::markParagraph(paragraphIndex);
    static_cast<KXTextTreeParagraph *>(paragraph(paragraphIndex))->expandToRoot();
}
