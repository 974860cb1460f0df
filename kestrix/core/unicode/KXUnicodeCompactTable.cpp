#include "KXUnicodeCompactTable.h"

#include <cstddef>
#include <cstdint>

#include "KXFileChecksum.h"

namespace {

// One kind of character: its category and its case forms as offsets from
// its code. Category Absent marks the characters the file does not list.
struct KXUnicodeCompactRecord {
    std::int8_t category;
    std::int32_t lowerOffset;
    std::int32_t upperOffset;
};

constexpr std::int8_t Absent = 4;

#include "KXUnicodeCompactTable.inc"

constexpr KXUcs4Char CompactLastCode =
    sizeof(CompactStretches) / sizeof(CompactStretches[0]) * CompactBlock - 1;

} // namespace

bool KXUnicodeCompactTable::describesFile(const std::string &path) {
    return KXFileChecksum::matches(path, CompactFileSize, CompactFileCrc);
}

bool KXUnicodeCompactTable::find(KXUcs4Char ch, KXUnicodeCharInfo &info) {
    if (ch > CompactLastCode) {
        return false;
    }
    const KXUnicodeCompactRecord &record =
        CompactRecords[CompactBlocks[CompactStretches[ch / CompactBlock]][ch % CompactBlock]];
    if (record.category == Absent) {
        return false;
    }
    info.category = record.category;
    // Unsigned arithmetic: the generator stored the form minus the code.
    info.lower = ch + static_cast<KXUcs4Char>(record.lowerOffset);
    info.upper = ch + static_cast<KXUcs4Char>(record.upperOffset);
    return true;
}
