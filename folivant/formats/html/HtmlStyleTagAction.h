#ifndef HTMLSTYLETAGACTION_H
#define HTMLSTYLETAGACTION_H

#include "HtmlTagAction.h"

// STYLE: its text is a style sheet, never book text.
class HtmlStyleTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
};

#endif // HTMLSTYLETAGACTION_H
