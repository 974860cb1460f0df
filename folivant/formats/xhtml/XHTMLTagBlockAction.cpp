/*
 * Closes any open paragraph at the element's start, and calls the close again at its end without
 * checking.
 */
#include "XHTMLTagBlockAction.h"

#include "BookReader.h"
#include "XHTMLReader.h"

void XHTMLTagBlockAction::onElementStart(XHTMLReader &reader, const char **) {
    if (reader.bookReader().paragraphIsOpen()) {
        reader.closeStyledParagraph();
    }
}

void XHTMLTagBlockAction::onElementEnd(XHTMLReader &reader) {
    reader.closeStyledParagraph();
}
