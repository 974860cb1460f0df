#ifndef HTMLIMAGETAGACTION_H
#define HTMLIMAGETAGACTION_H

#include "HtmlTagAction.h"

// IMG: a picture of its own paragraph, from a file of the book's folder.
class HtmlImageTagAction : public HtmlTagAction {
public:
    using HtmlTagAction::HtmlTagAction;
    void run(const HtmlTag &tag) override;
};

#endif // HTMLIMAGETAGACTION_H
