/*
 * Turns the reader's read state on at the start; the end closes the paragraph before turning it
 * off.
 */
#include "XHTMLTagBodyAction.h"

#include "XHTMLReader.h"

void XHTMLTagBodyAction::onElementStart(XHTMLReader &reader, const char **) {
    reader.readState = XHTMLReader::READ_BODY;
}

void XHTMLTagBodyAction::onElementEnd(XHTMLReader &reader) {
    reader.closeStyledParagraph();
    reader.readState = XHTMLReader::READ_NOTHING;
}
