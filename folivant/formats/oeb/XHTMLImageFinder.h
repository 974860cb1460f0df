#ifndef XHTMLIMAGEFINDER_H
#define XHTMLIMAGEFINDER_H

#include "KXXMLReader.h"

class OEBCoverReader;

// Hands the first img of a cover page to the cover reader.
class XHTMLImageFinder : public KXXMLReader {
public:
    explicit XHTMLImageFinder(OEBCoverReader &coverReader);

protected:
    void startElementHandler(const char *tag, const char **attributes) override;

private:
    OEBCoverReader &myCoverReader;
};

#endif // XHTMLIMAGEFINDER_H
