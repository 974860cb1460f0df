#ifndef XHTMLTAGPARAGRAPHACTION_H
#define XHTMLTAGPARAGRAPHACTION_H

#include "XHTMLTagAction.h"

// Opens a styled paragraph unless one was opened and has no text yet.
class XHTMLTagParagraphAction : public XHTMLTagAction {
public:
    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;
};

#endif // XHTMLTAGPARAGRAPHACTION_H
