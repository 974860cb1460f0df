#ifndef HTMLTAGACTION_H
#define HTMLTAGACTION_H

#include "HtmlTag.h"

class HtmlBookReader;

// What one tag name does to the book an HtmlBookReader builds.
class HtmlTagAction {
public:
    explicit HtmlTagAction(HtmlBookReader &reader) : reader(reader) {}
    HtmlTagAction(const HtmlTagAction &) = delete;
    HtmlTagAction &operator=(const HtmlTagAction &) = delete;
    virtual ~HtmlTagAction();

    virtual void run(const HtmlTag &tag) = 0;
    // At the start of every document the reader reads.
    virtual void reset();

protected:
    HtmlBookReader &reader;
};

#endif // HTMLTAGACTION_H
