#ifndef OEBCOVERREADER_H
#define OEBCOVERREADER_H

#include <string>

#include "KXSharedPtr.h"
#include "KXXMLReader.h"

class KXImage;

// The cover of an OEB package as its guide names it: a cover image
// directly, or a cover page whose first img is the cover.
class OEBCoverReader : public KXXMLReader {
public:
    OEBCoverReader();
    ~OEBCoverReader() override;

    // Empty when the guide names no cover.
    KXSharedPtr<KXImage> readCover(const std::string &packagePath);

    // For the image finder of the cover page.
    const std::string &pathPrefix() const { return myPathPrefix; }
    void setImage(const KXSharedPtr<KXImage> &image) { myImage = image; }

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;

private:
    KXSharedPtr<KXImage> myImage;
    std::string myPathPrefix;
    std::string myCoverXHTML;
    bool myReadGuide = false;
};

#endif // OEBCOVERREADER_H
