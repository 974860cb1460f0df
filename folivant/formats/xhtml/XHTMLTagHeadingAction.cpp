/*
 * Opens the paragraph before pushing the heading's kind, and closes it before popping that kind,
 * so the two nest.
 */
#include "XHTMLTagHeadingAction.h"

#include "XHTMLReader.h"

void XHTMLTagHeadingAction::onElementStart(XHTMLReader &reader, const char **) {
    reader.openStyledParagraph();
    reader.newParagraphInProgress = true;
    reader.pushTextKind(myKind);
}

void XHTMLTagHeadingAction::onElementEnd(XHTMLReader &reader) {
    reader.closeStyledParagraph();
    reader.popTextKind();
}
