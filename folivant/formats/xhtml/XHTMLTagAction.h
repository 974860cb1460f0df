#ifndef XHTMLTAGACTION_H
#define XHTMLTAGACTION_H

class XHTMLReader;

// What an XHTML element bound in the reader's tag table does at its start
// and end.
class XHTMLTagAction {
public:
    virtual ~XHTMLTagAction() = default;
    virtual void onElementStart(XHTMLReader &reader, const char **attributes) = 0;
    virtual void onElementEnd(XHTMLReader &reader) = 0;
};

#endif // XHTMLTAGACTION_H
