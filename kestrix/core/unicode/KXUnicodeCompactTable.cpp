#include "KXUnicodeCompactTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <zlib.h>

#include "KXFSManager.h"
#include "KXInputStream.h"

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
    const KXFSManager &manager = KXFSManager::Instance();
    if (manager.findArchiveFileNameDelimiter(path) != -1) {
        return false;
    }
    const std::unique_ptr<KXInputStream> stream(manager.createPlainInputStream(path));
    if (stream == nullptr || !stream->open()) {
        return false;
    }
    if (stream->openedSize() != CompactFileSize) {
        return false;
    }
    // Checked a piece at a time in one small buffer: a copy of the whole
    // file would be a hundred kilobytes cleared and written once a start
    // only to be thrown away. A file that grew since its size was taken
    // gives more bytes than it should and does not pass.
    char buffer[16384];
    std::size_t length = 0;
    uLong crc = ::crc32(0L, Z_NULL, 0);
    for (std::size_t got; (got = stream->read(buffer, sizeof buffer)) > 0;) {
        length += got;
        if (length > CompactFileSize) {
            break;
        }
        crc = ::crc32(crc, reinterpret_cast<const Bytef *>(buffer), static_cast<uInt>(got));
    }
    stream->close();
    return length == CompactFileSize && static_cast<std::uint32_t>(crc) == CompactFileCrc;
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
