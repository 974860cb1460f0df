#ifndef CHMFILEIMAGE_H
#define CHMFILEIMAGE_H

#include <string>

#include "KXSharedPtr.h"
#include "KXStreamImage.h"

class CHMDirectory;

// A picture of a CHM book: its member is decoded only when it is drawn.
class CHMFileImage : public KXStreamImage {
public:
    CHMFileImage(const KXSharedPtr<CHMDirectory> &directory, const std::string &name);
    ~CHMFileImage() override;

protected:
    KXSharedPtr<KXInputStream> inputStream() const override;

private:
    KXSharedPtr<CHMDirectory> myDirectory;
    const std::string myName;
};

#endif // CHMFILEIMAGE_H
