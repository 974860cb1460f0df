#ifndef XHTMLTAGIMAGEACTION_H
#define XHTMLTAGIMAGEACTION_H

#include <string>

#include "KXSharedPtr.h"
#include "KXXMLReader.h"
#include "XHTMLTagAction.h"

// A picture of the book as a paragraph of its own, between the text
// before and after it.
class XHTMLTagImageAction : public XHTMLTagAction {
public:
    explicit XHTMLTagImageAction(const std::string &attributeName);

    void onElementStart(XHTMLReader &reader, const char **attributes) override;
    void onElementEnd(XHTMLReader &reader) override;

private:
    KXSharedPtr<KXXMLReader::AttributeNamePredicate> myPredicate;
};

#endif // XHTMLTAGIMAGEACTION_H
