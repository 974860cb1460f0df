#ifndef HTMLIGNORETAGACTION_H
#define HTMLIGNORETAGACTION_H

#include <set>
#include <string>

#include "HtmlTagAction.h"

// An element whose text is dropped (HEAD, TITLE, SELECT, SCRIPT). Each name counts once however
// deeply it nests.
class HtmlIgnoreTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
    // A page that leaves an element open does not carry it into the next.
    void reset() override;

private:
    std::set<std::string> openTagNames;
};

#endif // HTMLIGNORETAGACTION_H
