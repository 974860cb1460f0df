#ifndef HTMLCONTROLTAGACTION_H
#define HTMLCONTROLTAGACTION_H

#include "HtmlTagAction.h"

// An inline kind (bold, italic, code, ...): opened once however often it nests, and closed by its
// end tag even when other inline kinds opened inside it are still open.
class HtmlControlTagAction : public HtmlTagAction {
public:
    HtmlControlTagAction(HtmlBookReader &reader, int kind) : HtmlTagAction(reader), kind(kind) {}
    void run(const HtmlTag &tag) override;

private:
    const int kind;
};

#endif // HTMLCONTROLTAGACTION_H
