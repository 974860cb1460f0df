#ifndef XHTMLTAGCONTROLACTION_H
#define XHTMLTAGCONTROLACTION_H

#include "XHTMLTagAction.h"

// An inline element that gives its text one of the reader's text kinds
// (emphasis, strong, code and the like), as the same tag does in an HTML
// book: the kind opens where the element starts and ends where it ends,
// and a paragraph opened inside it carries it too.
class XHTMLTagControlAction : public XHTMLTagAction {
public:
    explicit XHTMLTagControlAction(int kind) : myKind(kind) {}

    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;

private:
    const int myKind;
};

#endif // XHTMLTAGCONTROLACTION_H
