#ifndef HTMLLISTITEMTAGACTION_H
#define HTMLLISTITEMTAGACTION_H

#include "HtmlTagAction.h"

// LI: a new paragraph with the list's indent and marker.
class HtmlListItemTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
};

#endif // HTMLLISTITEMTAGACTION_H
