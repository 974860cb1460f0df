#ifndef HTMLPRETAGACTION_H
#define HTMLPRETAGACTION_H

#include "HtmlTagAction.h"

// PRE: preformatted text, laid out by the file's plain-text options.
class HtmlPreTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
};

#endif // HTMLPRETAGACTION_H
