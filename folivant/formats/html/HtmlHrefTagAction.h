/*
 * Carries the kind of the open hyperlink from a start tag to its end tag.
 */
#ifndef HTMLHREFTAGACTION_H
#define HTMLHREFTAGACTION_H

#include "HtmlTagAction.h"

// A: anchors by NAME, hyperlinks by HREF.
class HtmlHrefTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
    void reset() override;
    int hyperlinkKind() const { return myHyperlinkKind; }
    void setHyperlinkKind(int kind) { myHyperlinkKind = kind; }

private:
    // 0 means no link is open, so an end tag then writes nothing.
    int myHyperlinkKind = 0;
};

#endif // HTMLHREFTAGACTION_H
