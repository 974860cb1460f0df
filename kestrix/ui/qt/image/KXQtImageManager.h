#ifndef KXQTIMAGEMANAGER_H
#define KXQTIMAGEMANAGER_H

#include "KXImageManager.h"

// The image manager of the toolkit: image data in toolkit images, and the
// toolkit's readers (BMP, GIF, JPEG, PNG and the others installed) for
// every picture that is not a Palm bitmap.
class KXQtImageManager : public KXImageManager {
public:
    KXQtImageManager() = default;
    ~KXQtImageManager() override;

    KXSharedPtr<KXImageData> createData() const override;
    // The format is recognised from the bytes. A picture whose size the
    // reader cannot tell before decoding is refused without being decoded;
    // one larger than any picture may be is decoded reduced when its decoder
    // can reduce while decoding, or whole and reduced after when that fits
    // the decoder's memory budget (KXQtPictureReader::decodeWholeWithinBudget:
    // these are a book's pictures), and refused otherwise.
    bool convertImageDirect(const std::string &bytes, KXImageData &data) const override;
    // Reads only the header: the size the picture reader will decode the
    // picture at, the same checks before it.
    bool convertImageDeferred(const KXSharedPtr<std::string> &bytes,
                              const KXSharedPtr<KXSingleImage> &source,
                              KXImageData &data) const override;
    // What the header states of a picture the reader would not decode for
    // its size: it reads the header only.
    bool refusedSize(const std::string &bytes, int &width, int &height) const override;
    bool holdMeasured(const KXSharedPtr<KXSingleImage> &source, int width, int height,
                      KXImageData &data) const override;
};

#endif // KXQTIMAGEMANAGER_H
