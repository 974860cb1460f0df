/*
 * Pairs one push of the stored kind with one pop at the element's end.
 */
#include "XHTMLTagControlAction.h"

#include "XHTMLReader.h"

void XHTMLTagControlAction::onElementStart(XHTMLReader &reader, const char **) {
    reader.pushTextKind(myKind);
}

void XHTMLTagControlAction::onElementEnd(XHTMLReader &reader) {
    reader.popTextKind();
}
