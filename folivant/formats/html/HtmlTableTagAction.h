#ifndef HTMLTABLETAGACTION_H
#define HTMLTABLETAGACTION_H

#include "HtmlTagAction.h"

// TABLE: no break of its own; headers inside make no contents entries.
class HtmlTableTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
};

#endif // HTMLTABLETAGACTION_H
