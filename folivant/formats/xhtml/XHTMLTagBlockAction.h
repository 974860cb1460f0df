#ifndef XHTMLTAGBLOCKACTION_H
#define XHTMLTAGBLOCKACTION_H

#include "XHTMLTagAction.h"

// A block other than a paragraph (a heading, a list item, a division): it
// ends the paragraph before it and its own text, and opens none of its
// own, so that a block that only wraps paragraphs or a picture leaves no
// empty line.
class XHTMLTagBlockAction : public XHTMLTagAction {
public:
    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;
};

#endif // XHTMLTAGBLOCKACTION_H
