// Palm databases come from anywhere: the record list, the zero record and
// every PalmDoc or HUFF/CDIC record must decode or end the text cleanly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "../support/FuzzEngine.h"
#include "PalmDocDecompressor.h"
#include "PalmDocStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);

    static char expanded[65536];
    const std::size_t n = PalmDocDecompressor::expand(data, size, expanded, sizeof expanded);
    if (n > sizeof expanded) {
        __builtin_trap();
    }

    PalmDocStream stream(fuzzMemoryStream(bytes));
    if (stream.open()) {
        // Every text record gives at most one record size of text.
        readWithinPalmDatabase(stream);
        stream.hasRecordsAfterText();
        stream.imageLocation(stream.pdbHeader(), 0);
    }
    return 0;
}
