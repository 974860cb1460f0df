#ifndef XHTMLTAGBODYACTION_H
#define XHTMLTAGBODYACTION_H

#include "XHTMLTagAction.h"

// Text counts only inside body; its end closes what is open.
class XHTMLTagBodyAction : public XHTMLTagAction {
public:
    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;
};

#endif // XHTMLTAGBODYACTION_H
