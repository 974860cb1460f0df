// PalmDoc and HUFF/CDIC records come from any book file: each must expand
// within its target, or stop, whatever its bytes say.
//
// Input: byte 0 chooses what the rest is.
//   even: a whole PalmDoc book, also expanded as one PalmDoc record;
//   odd:  byte 1 the extra record flags, byte 2 the number of CDIC records
//         (1 to 4), then big-endian 16-bit sizes of the HUFF record and of
//         each CDIC record, the records, and then one compressed record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../support/FuzzEngine.h"
#include "HuffDecompressor.h"
#include "PalmDocDecompressor.h"
#include "PalmDocStream.h"

namespace {

char expanded[65536 + 64];
const char Guard = '\x5A';

void checkedExpand(const std::uint8_t *data, std::size_t size, std::size_t limit) {
    expanded[limit] = Guard;
    const std::size_t n = PalmDocDecompressor::expand(data, size, expanded, limit);
    if (n > limit || expanded[limit] != Guard) {
        __builtin_trap();
    }
}

void palmDocBook(const std::string &bytes) {
    PalmDocStream stream(fuzzMemoryStream(bytes));
    if (!stream.open()) {
        return;
    }
    // No record yields more than the largest record size.
    readWithinPalmDatabase(stream);
    char chunk[4096];
    stream.seek(0, true);
    stream.read(chunk, sizeof chunk);
}

void huffRecords(const std::uint8_t *data, std::size_t size) {
    if (size < 3) {
        return;
    }
    const std::uint32_t flags = data[0];
    const std::size_t cdicCount = data[1] % 4 + 1;
    std::size_t at = 2;
    if (size < at + 2 * (cdicCount + 1)) {
        return;
    }
    std::vector<std::uint32_t> offsets;
    std::uint32_t end = 0;
    for (std::size_t i = 0; i <= cdicCount; ++i) {
        offsets.push_back(end);
        end += static_cast<std::uint32_t>(data[at] << 8 | data[at + 1]);
        at += 2;
    }
    const std::string file(reinterpret_cast<const char *>(data + at), size - at);
    KXMemoryInputStream tables(file);
    tables.open();
    HuffDecompressor decompressor(tables, offsets.data(), offsets.data() + offsets.size(), end,
                                  flags);
    if (end > file.size()) {
        return;
    }
    const std::string record = file.substr(end);
    for (std::size_t limit : {std::size_t(4096), std::size_t(65535), std::size_t(7)}) {
        KXMemoryInputStream input(record);
        input.open();
        expanded[limit] = Guard;
        const std::size_t n = decompressor.decompress(input, expanded, record.size(), limit);
        if (n > limit || expanded[limit] != Guard) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    if ((data[0] & 1) == 0) {
        checkedExpand(data + 1, size - 1, 4096);
        checkedExpand(data + 1, size - 1, 65535);
        palmDocBook(std::string(reinterpret_cast<const char *>(data + 1), size - 1));
    } else {
        huffRecords(data + 1, size - 1);
    }
    return 0;
}
