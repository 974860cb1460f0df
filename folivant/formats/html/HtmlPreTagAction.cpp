#include "HtmlPreTagAction.h"

#include "HtmlBookReader.h"
#include "PlainTextFormatOptions.h"

void HtmlPreTagAction::run(const HtmlTag &tag) {
    BookReader &book = reader.bookReader;
    book.closeParagraph();
    reader.isPreformatted = tag.start;
    reader.preSpaceCounter = -1;
    reader.preBreakCounter = 0;
    if (reader.format.breakType.value() == PlainTextFormatOptions::BREAK_AT_LINE_END) {
        if (tag.start) {
            book.pushTextKind(9);
        } else {
            book.popTextKind();
        }
    }
    book.openParagraph(0);
}
