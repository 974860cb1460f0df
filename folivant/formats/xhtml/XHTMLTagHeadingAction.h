#ifndef XHTMLTAGHEADINGACTION_H
#define XHTMLTAGHEADINGACTION_H

#include "XHTMLTagAction.h"

// A heading: a paragraph of its own in the reader's style for its level,
// as the same heading has in an HTML book. The kind comes after the styles
// of the enclosing elements, so that a body's size or alignment does not
// undo the heading's; the heading's own styles come after the kind.
class XHTMLTagHeadingAction : public XHTMLTagAction {
public:
    explicit XHTMLTagHeadingAction(int kind) : myKind(kind) {}

    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;

private:
    const int myKind;
};

#endif // XHTMLTAGHEADINGACTION_H
