#include "KXUnicodeCompactTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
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
    // One more byte than the file should hold: a file that grew since its
    // size was taken does not pass.
    std::vector<char> bytes(CompactFileSize + 1);
    const std::size_t length = stream->read(bytes.data(), bytes.size());
    stream->close();
    if (length != CompactFileSize) {
        return false;
    }
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.data()),
                              static_cast<uInt>(length));
    return static_cast<std::uint32_t>(crc) == CompactFileCrc;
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
