#ifndef HTMLHEADERTAGACTION_H
#define HTMLHEADERTAGACTION_H

#include "HtmlTagAction.h"

// H1 to H6: a header kind and, outside tables, a contents entry.
class HtmlHeaderTagAction : public HtmlTagAction {
public:
    HtmlHeaderTagAction(HtmlBookReader &reader, int kind) : HtmlTagAction(reader), kind(kind) {}
    void run(const HtmlTag &tag) override;

private:
    const int kind;
};

#endif // HTMLHEADERTAGACTION_H
