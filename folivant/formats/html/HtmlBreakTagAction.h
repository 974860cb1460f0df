#ifndef HTMLBREAKTAGACTION_H
#define HTMLBREAKTAGACTION_H

#include "HtmlTagAction.h"

// A paragraph break at the start tag (1), the end tag (2) or both (3).
class HtmlBreakTagAction : public HtmlTagAction {
public:
    HtmlBreakTagAction(HtmlBookReader &reader, int breakType)
        : HtmlTagAction(reader), breakType(breakType) {}
    void run(const HtmlTag &tag) override;

private:
    const int breakType;
};

#endif // HTMLBREAKTAGACTION_H
