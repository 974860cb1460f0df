// A CHM file from anywhere: its directory is read, and every member it
// lists is opened and read to its end, never past its length, whatever
// the headers, chunks, reset tables and compressed blocks say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../support/FuzzEngine.h"
#include "CHMDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    KXSharedPtr<KXInputStream> file = fuzzMemoryStream(bytes);
    if (!file->open()) {
        return 0;
    }
    CHMDirectory directory("/fuzz/book.chm");
    if (!directory.read(*file)) {
        return 0;
    }
    directory.findStartFiles(file);
    int members = 0;
    for (const auto &member : directory.members()) {
        KXSharedPtr<KXInputStream> stream = directory.openMember(file, member.first);
        if (stream.isNull() || !stream->open()) {
            continue;
        }
        char chunk[4096];
        std::size_t total = 0;
        for (std::size_t got; (got = stream->read(chunk, sizeof chunk)) > 0;) {
            total += got;
        }
        if (total > member.second.length) {
            __builtin_trap();
        }
        stream->seek(-1, false);
        stream->close();
        if (++members == 16) {
            break;
        }
    }
    return 0;
}
