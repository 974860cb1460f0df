/*
 * Ends the current paragraph at either header tag and starts another, with the header kind pushed
 * or popped between the two. The contents entry opens before the kind is pushed and closes after
 * it is popped.
 */
#include "HtmlHeaderTagAction.h"

#include "HtmlBookReader.h"

void HtmlHeaderTagAction::run(const HtmlTag &tag) {
    BookReader &book = reader.bookReader;
    reader.textStarted = false;
    book.closeParagraph();
    const bool contents = reader.buildContentsFromHeaders && !reader.insideTable;
    if (tag.start) {
        if (contents && !book.contentsParagraphIsOpen()) {
            book.insertEndOfSectionParagraph();
            book.setInsideTitle(true);
            book.openContentsEntry(-1);
        }
        book.pushTextKind(kind);
    } else {
        book.popTextKind();
        if (contents) {
            book.closeContentsEntry();
            book.setInsideTitle(false);
        }
    }
    book.openParagraph(0);
}
