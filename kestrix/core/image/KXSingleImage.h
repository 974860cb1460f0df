#ifndef KXSINGLEIMAGE_H
#define KXSINGLEIMAGE_H

#include <string>

#include "KXImage.h"

// One encoded picture of a known MIME type. "image/palm" (exactly, letter
// case included) is decoded by the engine itself, every other type by the
// toolkit.
class KXSingleImage : public KXImage {
public:
    explicit KXSingleImage(const std::string &mimeType);
    ~KXSingleImage() override;

    bool isSingle() const override;
    bool isValid() const override;

    const std::string &mimeType() const { return myMimeType; }
    // The encoded bytes; empty when they cannot be had.
    virtual KXSharedPtr<std::string> stringData() const = 0;

private:
    const std::string myMimeType;
};

#endif // KXSINGLEIMAGE_H
