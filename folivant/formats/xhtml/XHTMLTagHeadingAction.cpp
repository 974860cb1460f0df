#include "XHTMLTagHeadingAction.h"

#include "BookReader.h"
#include "XHTMLReader.h"

void XHTMLTagHeadingAction::onElementStart(XHTMLReader &reader, const char **) {
    reader.openStyledParagraph();
    reader.newParagraphInProgress = true;
    reader.pushTextKind(myKind);
    reader.bookReader().appendControl(myKind, true);
}

void XHTMLTagHeadingAction::onElementEnd(XHTMLReader &reader) {
    reader.closeStyledParagraph();
    reader.popTextKind();
}
