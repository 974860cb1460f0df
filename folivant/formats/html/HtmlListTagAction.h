#ifndef HTMLLISTTAGACTION_H
#define HTMLLISTTAGACTION_H

#include "HtmlTagAction.h"

// UL, MENU, DIR (bullets) and OL (numbers from 1).
class HtmlListTagAction : public HtmlTagAction {
public:
    HtmlListTagAction(HtmlBookReader &reader, int startIndex)
        : HtmlTagAction(reader), startIndex(startIndex) {}
    void run(const HtmlTag &tag) override;

private:
    const int startIndex;
};

#endif // HTMLLISTTAGACTION_H
