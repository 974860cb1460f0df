/*
 * Uses the reader's newParagraphInProgress flag so that a paragraph just opened by another element
 * is taken over, not doubled.
 */
#include "XHTMLTagParagraphAction.h"

#include "XHTMLReader.h"

void XHTMLTagParagraphAction::onElementStart(XHTMLReader &reader, const char **) {
    if (!reader.newParagraphInProgress) {
        reader.openStyledParagraph();
        reader.newParagraphInProgress = true;
    }
}

void XHTMLTagParagraphAction::onElementEnd(XHTMLReader &reader) {
    reader.closeStyledParagraph();
}
