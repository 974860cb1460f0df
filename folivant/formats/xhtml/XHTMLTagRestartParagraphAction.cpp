/*
 * Splits the paragraph at the start tag; the blank must be appended before the close, while the
 * paragraph still takes text.
 */
#include "XHTMLTagRestartParagraphAction.h"

#include "BookReader.h"
#include "XHTMLReader.h"

void XHTMLTagRestartParagraphAction::onElementStart(XHTMLReader &reader, const char **) {
    if (reader.currentParagraphIsEmpty) {
        reader.bookReader().appendText(" ");
    }
    reader.closeStyledParagraph();
    reader.openStyledParagraph();
}

void XHTMLTagRestartParagraphAction::onElementEnd(XHTMLReader &) {}
