#ifndef IMAGEENTRY_H
#define IMAGEENTRY_H

#include <cstdint>
#include <string>

#include "KXImageMap.h"
#include "KXTextParagraphEntry.h"

// An image record: the image id and the book's image map it is looked up in.
class ImageEntry : public KXTextParagraphEntry {
public:
    // imageMapHandle: the map's handle in KXHandleTable::imageMaps().
    ImageEntry(const std::string &id, std::uint32_t imageMapHandle, std::int16_t vOffset)
        : myId(id), myImageMapHandle(imageMapHandle), myVOffset(vOffset) {}

    const std::string &id() const { return myId; }
    std::int16_t vOffset() const { return myVOffset; }
    // Null once the book model that owned the map is gone.
    const KXImageMap *imageMap() const;
    // Empty when the map has no image of this id.
    KXSharedPtr<KXImage> image() const;

private:
    const std::string myId;
    const std::uint32_t myImageMapHandle;
    const std::int16_t myVOffset;
};

#endif // IMAGEENTRY_H
