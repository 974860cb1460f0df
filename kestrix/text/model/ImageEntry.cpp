/*
 * Looks the map and the image up afresh at each call, so the entry itself keeps no pointer that
 * could dangle.
 */
#include "ImageEntry.h"

#include "KXHandleTable.h"

const KXImageMap *ImageEntry::imageMap() const {
    return static_cast<const KXImageMap *>(KXHandleTable::imageMaps().address(myImageMapHandle));
}

KXSharedPtr<KXImage> ImageEntry::image() const {
    const KXImageMap *map = imageMap();
    if (map == nullptr) {
        return KXSharedPtr<KXImage>();
    }
    auto it = map->find(myId);
    return it == map->end() ? KXSharedPtr<KXImage>() : it->second;
}
