#ifndef DUMMYHTMLTAGACTION_H
#define DUMMYHTMLTAGACTION_H

#include "HtmlTagAction.h"

// A tag that changes nothing: its text is read as ordinary text.
class DummyHtmlTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
};

#endif // DUMMYHTMLTAGACTION_H
