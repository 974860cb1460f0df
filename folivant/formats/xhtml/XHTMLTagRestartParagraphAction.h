#ifndef XHTMLTAGRESTARTPARAGRAPHACTION_H
#define XHTMLTAGRESTARTPARAGRAPHACTION_H

#include "XHTMLTagAction.h"

// A line break: the paragraph ends and the next opens with the same
// styles; an empty one keeps a blank so the empty line shows.
class XHTMLTagRestartParagraphAction : public XHTMLTagAction {
public:
    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;
};

#endif // XHTMLTAGRESTARTPARAGRAPHACTION_H
