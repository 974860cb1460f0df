// Palm bitmaps come from books: any bytes must decode or fail cleanly,
// within the picture bound, through the toolkit image data that the reader
// really uses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "KXImageData.h"
#include "KXQtImageManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static KXQtImageManager manager;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    KXSharedPtr<KXImageData> picture = manager.createData();
    if (manager.convertFromPalmImageFormat(bytes, *picture) &&
        !KXImageData::isAllowedSize(picture->width(), picture->height())) {
        __builtin_trap();
    }
    return 0;
}
