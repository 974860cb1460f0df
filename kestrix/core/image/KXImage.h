#ifndef KXIMAGE_H
#define KXIMAGE_H

#include <string>

#include "KXSharedPtr.h"

// A book picture described without decoding it: where its bytes are and
// what kind they are. KXImageManager turns it into KXImageData on demand.
class KXImage {
public:
    KXImage() = default;
    KXImage(const KXImage &) = delete;
    KXImage &operator=(const KXImage &) = delete;
    virtual ~KXImage();

    virtual bool isSingle() const = 0;
    // Extra bytes a kind may carry beside its picture; none does.
    virtual KXSharedPtr<std::string> auxiliaryData() const;
    // Whether the picture decodes; decodes it and drops the result.
    virtual bool isValid() const = 0;
};

#endif // KXIMAGE_H
