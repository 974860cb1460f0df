#include "KXTextPatternCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>

#include "KXCacheFile.h"
#include "KXFile.h"
#include "KXTextPatternTable.h"
#include "KXTextTeXHyphenator.h"
#include "KXZipEntryCache.h"

namespace {

std::string &patternCacheFolder() {
    static std::string folder;
    return folder;
}

unsigned ourPatternCacheReads = 0;

// "KXHYPHC" and the format's number; a new layout takes a new number.
const char CacheMagic[8] = {'K', 'X', 'H', 'Y', 'P', 'H', 'C', '2'};
// Written as the machine writes numbers: a file from a machine that writes
// them the other way round does not match.
const std::uint32_t ByteOrderMark = 0x01020304;
// The cache sits on the device's data medium beside the books database:
// a language whose patterns take more (German, 4.4 MB; English takes
// 11,000 patterns, 190 KB) is read from the archive at each load, and a
// file claiming more is not read at all.
const std::uint64_t MostCacheBytes = 1 << 20;
const char CacheSuffix[] = ".pattern.cache";
const std::uint32_t MostKeyTextBytes = 8192;

struct CacheHeader {
    char magic[8];
    std::uint32_t byteOrder;
    // Of every byte after this field.
    std::uint32_t checksum;
    std::uint64_t archiveSize;
    std::int64_t modifiedSeconds;
    std::int64_t modifiedNanoseconds;
    std::uint64_t fileNumber;
    std::uint32_t memberCrc;
    std::uint32_t memberCompressedSize;
    std::uint32_t memberSize;
    std::uint32_t keyTextBytes;
    std::uint32_t patternCount;
    std::uint32_t symbolCount;
    std::uint32_t alphabetSize;
    std::uint32_t symbolBytes;
};
static_assert(sizeof(CacheHeader) == 80, "the cache header has no padding");

// After the header: the key text, padded to 4 bytes; the table's block as
// the hyphenator matches words against it.
std::uint64_t paddedKeyBytes(std::uint64_t bytes) {
    return (bytes + 3) & ~std::uint64_t(3);
}

std::uint64_t cacheBytes(std::uint64_t keyTextBytes, std::uint64_t alphabetSize,
                         std::uint64_t patterns, std::uint64_t symbols, std::uint64_t symbolBytes) {
    return sizeof(CacheHeader) + paddedKeyBytes(keyTextBytes) +
           KXTextPatternTable::blockBytes(alphabetSize, patterns, symbols, symbolBytes);
}

// Not zlib's CRC-32, which costs 4 instructions a byte (1.5 M for the
// English patterns, a fifth of what the cache saves): four lanes of 64-bit
// words, each step a bijection of the lane, so that any one word changed
// always changes its lane; the lanes are then folded.
std::uint32_t checksumAfterField(const unsigned char *file, std::size_t size) {
    const std::size_t start = offsetof(CacheHeader, checksum) + sizeof(std::uint32_t);
    std::uint64_t lanes[4] = {size, 1, 2, 3};
    const auto mix = [](std::uint64_t lane, std::uint64_t word) {
        constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15ULL;
        lane = (lane ^ word) * Odd;
        return lane ^ (lane >> 29);
    };
    const unsigned char *at = file + start;
    std::size_t left = size - start;
    for (; left >= 32; at += 32, left -= 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word;
            std::memcpy(&word, at + 8 * k, sizeof word);
            lanes[k] = mix(lanes[k], word);
        }
    }
    for (int k = 0; left > 0; k = (k + 1) % 4) {
        std::uint64_t word = 0;
        const std::size_t bytes = std::min<std::size_t>(left, sizeof word);
        std::memcpy(&word, at, bytes);
        lanes[k] = mix(lanes[k], word);
        at += bytes;
        left -= bytes;
    }
    std::uint64_t folded = 0;
    for (const std::uint64_t lane : lanes) {
        folded = mix(folded, lane);
    }
    return static_cast<std::uint32_t>(folded ^ (folded >> 32));
}

} // namespace

void KXTextPatternCache::setFolder(const std::string &folder) {
    patternCacheFolder() = folder;
}

const std::string &KXTextPatternCache::folder() {
    return patternCacheFolder();
}

unsigned KXTextPatternCache::readCount() {
    return ourPatternCacheReads;
}

KXTextPatternCache::KXTextPatternCache(const std::string &memberPath) {
    if (folder().empty()) {
        return;
    }
    const KXFile member(memberPath);
    const std::string archivePath = member.physicalFilePath();
    if (archivePath.size() + 1 >= memberPath.size() || memberPath[archivePath.size()] != ':') {
        return;
    }
    const std::string memberName = memberPath.substr(archivePath.size() + 1);
    const KXFile archive(archivePath);
    // Only a member of a zip archive on disk, not one inside another.
    if (memberName.find(':') != std::string::npos || memberName.find('/') != std::string::npos ||
        archive.archiveType() != KXFile::ZIP) {
        return;
    }
    struct stat status;
    if (::stat(archivePath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return;
    }
    myArchive = archive.openInputStream();
    if (myArchive.isNull()) {
        return;
    }
    const KXSharedPtr<KXZipEntryCache> entries = KXZipEntryCache::cache(myArchive);
    if (entries.isNull()) {
        return;
    }
    const KXZipEntryCache::Info info = entries->info(memberName);
    if (info.dataOffset < 0 || info.isDamaged || !info.crcIsKnown) {
        return;
    }
    myKey.archiveSize = static_cast<std::uint64_t>(status.st_size);
    myKey.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    myKey.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    myKey.fileNumber = static_cast<std::uint64_t>(status.st_ino);
    myKey.memberCrc = info.crc32;
    myKey.memberCompressedSize = info.compressedSize;
    myKey.memberSize = info.uncompressedSize;
    myKeyText = archivePath + "\n" + memberName + "\n";
    if (myKeyText.size() > MostKeyTextBytes) {
        return;
    }
    myFilePath = folder() + "/" + memberName + ".cache";
}

bool KXTextPatternCache::read(KXTextTeXHyphenator &hyphenator) const {
    if (myFilePath.empty()) {
        return false;
    }
    std::shared_ptr<void> data;
    std::size_t size = 0;
    // No more than the member could give: a byte of it a symbol at most,
    // and twenty (its tags) a pattern. A file claiming more is not read,
    // so that it costs no more memory than reading the member would.
    const std::uint64_t mostBytes = std::min<std::uint64_t>(
        MostCacheBytes,
        cacheBytes(myKeyText.size(), 0, myKey.memberSize / 20, myKey.memberSize, 4));
    if (!KXCacheFile::read(myFilePath, sizeof(CacheHeader), mostBytes, data, size)) {
        return false;
    }
    const unsigned char *const file = static_cast<const unsigned char *>(data.get());
    CacheHeader header;
    std::memcpy(&header, file, sizeof header);
    if (std::memcmp(header.magic, CacheMagic, sizeof CacheMagic) != 0 ||
        header.byteOrder != ByteOrderMark || header.archiveSize != myKey.archiveSize ||
        header.modifiedSeconds != myKey.modifiedSeconds ||
        header.modifiedNanoseconds != myKey.modifiedNanoseconds ||
        header.fileNumber != myKey.fileNumber || header.memberCrc != myKey.memberCrc ||
        header.memberCompressedSize != myKey.memberCompressedSize ||
        header.memberSize != myKey.memberSize || header.keyTextBytes != myKeyText.size() ||
        cacheBytes(header.keyTextBytes, header.alphabetSize, header.patternCount,
                   header.symbolCount, header.symbolBytes) != size ||
        header.patternCount == 0 ||
        std::memcmp(file + sizeof header, myKeyText.data(), myKeyText.size()) != 0 ||
        checksumAfterField(file, size) != header.checksum) {
        return false;
    }
    const std::size_t blockAt = sizeof header + paddedKeyBytes(header.keyTextBytes);
    KXTextPatternTable table;
    if (!table.view(std::move(data), file + blockAt, size - blockAt, header.alphabetSize,
                    header.patternCount, header.symbolCount, header.symbolBytes)) {
        return false;
    }
    hyphenator.myTable = std::move(table);
    ++ourPatternCacheReads;
    return true;
}

void KXTextPatternCache::write(const KXTextPatternTable &table) const {
    if (myFilePath.empty() || table.empty()) {
        return;
    }
    const std::uint64_t size = cacheBytes(myKeyText.size(), table.alphabetSize(), table.count(),
                                          table.symbolCount(), table.symbolBytes());
    if (size > MostCacheBytes) {
        return;
    }
    std::vector<unsigned char> file(static_cast<std::size_t>(size), 0);
    CacheHeader header;
    std::memcpy(header.magic, CacheMagic, sizeof CacheMagic);
    header.byteOrder = ByteOrderMark;
    header.checksum = 0;
    header.archiveSize = myKey.archiveSize;
    header.modifiedSeconds = myKey.modifiedSeconds;
    header.modifiedNanoseconds = myKey.modifiedNanoseconds;
    header.fileNumber = myKey.fileNumber;
    header.memberCrc = myKey.memberCrc;
    header.memberCompressedSize = myKey.memberCompressedSize;
    header.memberSize = myKey.memberSize;
    header.keyTextBytes = static_cast<std::uint32_t>(myKeyText.size());
    header.patternCount = static_cast<std::uint32_t>(table.count());
    header.symbolCount = table.symbolCount();
    header.alphabetSize = table.alphabetSize();
    header.symbolBytes = table.symbolBytes();

    unsigned char *at = file.data() + sizeof header;
    std::memcpy(at, myKeyText.data(), myKeyText.size());
    at += paddedKeyBytes(myKeyText.size());
    std::memcpy(at, table.block(), table.bytes());
    std::memcpy(file.data(), &header, sizeof header);
    header.checksum = checksumAfterField(file.data(), file.size());
    std::memcpy(file.data(), &header, sizeof header);

    if (!KXCacheFile::write(folder(), myFilePath, file.data(), file.size())) {
        return;
    }
    // One language is kept, the one read last: a reader switching between
    // languages pays a read of the archive at each switch, and the data
    // medium never holds more than one language's file.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->path().string() != myFilePath && name.size() > sizeof CacheSuffix - 1 &&
            name.compare(name.size() - (sizeof CacheSuffix - 1), std::string::npos, CacheSuffix) ==
                0 &&
            it->is_regular_file(error)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}
