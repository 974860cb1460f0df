// A TCR file from anywhere: the dictionary is read or refused, and the
// text decodes without reading past the words, whatever the lengths say.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "../support/FuzzEngine.h"
#include "../support/FuzzTempFolder.h"
#include "KXFile.h"
#include "TcrStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    startFuzzEngine();
    static const std::string path = fuzzTempPath("book.tcr");
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    TcrStream stream{KXFile(path)};
    if (!stream.open()) {
        return 0;
    }
    // No body byte yields more than 255 bytes of text.
    char chunk[1000];
    std::size_t total = 0;
    for (std::size_t got; (got = stream.read(chunk, sizeof chunk)) > 0;) {
        total += got;
    }
    if (total > size * 255) {
        __builtin_trap();
    }
    stream.seek(-7, false);
    stream.read(chunk, 13);
    return 0;
}
