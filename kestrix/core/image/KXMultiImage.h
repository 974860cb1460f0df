#ifndef KXMULTIIMAGE_H
#define KXMULTIIMAGE_H

#include "KXImage.h"

// A grid of pictures shown as one (the tiles of a large Plucker image).
// The pieces of a column share a width and those of a row a height.
class KXMultiImage : public KXImage {
public:
    KXMultiImage() = default;
    ~KXMultiImage() override;

    bool isSingle() const override;
    bool isValid() const override;

    virtual unsigned rows() const = 0;
    virtual unsigned columns() const = 0;
    // Empty when the piece is missing.
    virtual KXSharedPtr<KXImage> subImage(unsigned row, unsigned column) const = 0;
};

#endif // KXMULTIIMAGE_H
