#include "HtmlBreakTagAction.h"

#include "HtmlBookReader.h"

void HtmlBreakTagAction::run(const HtmlTag &tag) {
    if (reader.listItemStarted) {
        // The break right after a list marker would part it from its text.
        reader.listItemStarted = false;
        return;
    }
    if ((tag.start && (breakType & 1) == 0) || (!tag.start && (breakType & 2) == 0)) {
        return;
    }
    BookReader &book = reader.bookReader;
    book.closeParagraph();
    if (book.isKindStackEmpty()) {
        book.pushTextKind(0);
    }
    book.openParagraph(0);
}
