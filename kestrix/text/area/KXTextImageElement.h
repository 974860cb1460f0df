/*
 * Carries a picture and its id in a paragraph's element list. The pixels are shared, not copied:
 * the element holds a counted pointer, so the image data lives at least as long as it.
 */
#ifndef KXTEXTIMAGEELEMENT_H
#define KXTEXTIMAGEELEMENT_H

#include <string>

#include "KXImageData.h"
#include "KXSharedPtr.h"
#include "KXTextElement.h"

class KXTextImageElement : public KXTextElement {
public:
    KXTextImageElement(const std::string &id, const KXSharedPtr<KXImageData> &imageData)
        : myId(id), myImageData(imageData) {}

    int kind() const override { return IMAGE_ELEMENT; }

    const std::string &id() const { return myId; }
    const KXSharedPtr<KXImageData> &imageData() const { return myImageData; }

private:
    const std::string myId;
    const KXSharedPtr<KXImageData> myImageData;
};

#endif // KXTEXTIMAGEELEMENT_H
