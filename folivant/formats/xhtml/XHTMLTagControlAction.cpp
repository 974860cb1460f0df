#include "XHTMLTagControlAction.h"

#include "BookReader.h"
#include "XHTMLReader.h"

void XHTMLTagControlAction::onElementStart(XHTMLReader &reader, const char **) {
    reader.pushTextKind(myKind);
    reader.bookReader().appendControl(myKind, true);
}

void XHTMLTagControlAction::onElementEnd(XHTMLReader &reader) {
    reader.bookReader().appendControl(myKind, false);
    reader.popTextKind();
}
