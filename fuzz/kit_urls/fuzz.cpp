// URLs a document names, as the kit reads them: "data:" URLs (base64 or
// percent-encoded, any content type) become streams, "file:" URLs become
// paths with no byte 0 in them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "KitPartition.h"
#include "KitStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string url(reinterpret_cast<const char *>(data), size);
    kit::Stream *stream = kit::createDataURLStream(url, nullptr, 0);
    if (stream != nullptr) {
        std::string bytes;
        stream->readAll(bytes);
        // Neither encoding makes more bytes than the URL has.
        if (bytes.size() > size) {
            __builtin_trap();
        }
        stream->contentType();
        stream->release();
    }
    const std::string path = kit::pathOfFileURL(url);
    if (path.find('\0') != std::string::npos || path.size() > size) {
        __builtin_trap();
    }
    return 0;
}
