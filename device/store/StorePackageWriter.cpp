/*
 * Packs bytes into lzop members and appends them to a caller's string. begin() checks the options,
 * settles method and level, writes magic and header and sizes the three buffers that add() works
 * in, so it must succeed before the first add(). add() sums, filters and compresses one block and
 * writes its lengths, its sum and its bytes; end() closes the member with a zero length. member()
 * runs that whole sequence over data held in memory.
 */
#include "StorePackageWriter.h"

#include "StorePackageReader.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <vector>

namespace {

// High byte first whatever the host's byte order: 0x1020 goes out as 10 20.
void storePackageWriterPut16(std::string &out, uint32_t value) {
    out += char((value >> 8) & 0xff);
    out += char(value & 0xff);
}

void storePackageWriterPut32(std::string &out, uint32_t value) {
    storePackageWriterPut16(out, value >> 16);
    storePackageWriterPut16(out, value & 0xffff);
}

// The start values 0 and 1 belong to CRC-32 and Adler-32 respectively. Header and blocks both come
// through here with options.crc32, so a member never mixes the two kinds.
uint32_t storePackageWriterSum(bool crc, const unsigned char *bytes, size_t length) {
    return crc ? lzo_crc32(0, bytes, lzo_uint(length)) : lzo_adler32(1, bytes, lzo_uint(length));
}

} // namespace

StorePackageWriter::StorePackageWriter(const Options &chosen) : options(chosen) {}

bool StorePackageWriter::begin(const std::string &name, std::string &out) {
    if (options.level < 1 || options.level > 9 || options.filter > 16 || name.size() > 255 ||
        lzo_init() != LZO_E_OK) {
        return false;
    }
    // Levels 2 to 6 share one compressor and are recorded as 5; 7 to 9 keep their own number.
    // Level 3 gives method 1, level 5; level 8 gives method 3, level 8.
    method = options.level == 1 ? 2 : options.level <= 6 ? 1 : 3;
    level = method == 2 ? 1 : method == 1 ? 5 : options.level;
    const bool withPath = name.find('/') != std::string::npos;
    uint32_t flags = 0x03000000u | (options.crc32 ? 0x100u | 0x1000u : 0x1u);
    // The filter word further down is written under this same condition; flag and word must appear
    // together or the later header fields shift by four bytes.
    if (options.filter != 0) {
        flags |= 0x800;
    }
    if (withPath) {
        flags |= 0x2000;
    }
    uint32_t needed = options.filter != 0 ? 0x0950 : 0x0940;
    // Outranks the filter's value: a filter together with CRC-32 asks for 0x1001, not 0x0950.
    if (options.crc32 || withPath) {
        needed = 0x1001;
    }
    std::string header;
    storePackageWriterPut16(header, 0x1020);
    storePackageWriterPut16(header, uint32_t(lzo_version()) & 0xffff);
    storePackageWriterPut16(header, needed);
    header += char(method);
    header += char(level);
    storePackageWriterPut32(header, flags);
    if (options.filter != 0) {
        storePackageWriterPut32(header, options.filter);
    }
    storePackageWriterPut32(header, options.mode);
    // The time is split into two words, the low one first, though each word is itself written high
    // byte first.
    storePackageWriterPut32(header, uint32_t(uint64_t(options.mtime) & 0xffffffffu));
    storePackageWriterPut32(header, uint32_t(uint64_t(options.mtime) >> 32));
    // The length has one byte, hence the limit of 255 on the name above.
    header += char(name.size());
    header += name;
    // The sum is worked out before it is appended, so it covers the header from its first field to
    // the name. The magic is added afterwards and is not part of it.
    storePackageWriterPut32(
        header,
        storePackageWriterSum(options.crc32, reinterpret_cast<const unsigned char *>(header.data()),
                              header.size()));
    // The length is given because the magic holds a zero byte, which would end a plain C string.
    out.append("\x89LZO\x00\x0d\x0a\x1a\x0a", 9);
    out += header;

    work.resize(method == 1   ? LZO1X_1_MEM_COMPRESS
                : method == 2 ? LZO1X_1_15_MEM_COMPRESS
                              : LZO1X_999_MEM_COMPRESS);
    block.resize(StorePackageReader::MaxBlockSize);
    // Room for LZO's worst case, since data that does not compress grows. For a 256 KiB block that
    // is 262144 + 16384 + 64 + 3 = 278595 bytes.
    packed.resize(StorePackageReader::MaxBlockSize + StorePackageReader::MaxBlockSize / 16 + 64 +
                  3);
    return true;
}

bool StorePackageWriter::add(const unsigned char *raw, size_t length, std::string &out) {
    // method stays 0 until begin() succeeds, so a block without a header or buffers is refused.
    if (method == 0 || length > StorePackageReader::MaxBlockSize) {
        return false;
    }
    if (length == 0) {
        return true; // a zero length would read as the end marker
    }
    // Taken from the raw bytes, before the filter changes the copy.
    const uint32_t sum = storePackageWriterSum(options.crc32, raw, length);
    std::copy(raw, raw + length, block.begin());
    // The filter's inverse: each byte less the one n places before it.
    for (size_t i = length; options.filter != 0 && i-- > options.filter;) {
        // Runs from the end down, so the byte subtracted is still an original one. With filter 1,
        // 5 7 10 becomes 5 2 3; going upwards would give 5 2 8. The first n bytes stay as they
        // are.
        block[i] = static_cast<unsigned char>(block[i] - block[i - options.filter]);
    }
    lzo_uint packedLength = 0;
    int status = LZO_E_OK;
    if (method == 1) {
        status = lzo1x_1_compress(block.data(), length, packed.data(), &packedLength, work.data());
    } else if (method == 2) {
        status =
            lzo1x_1_15_compress(block.data(), length, packed.data(), &packedLength, work.data());
    } else {
        status = lzo1x_999_compress_level(block.data(), length, packed.data(), &packedLength,
                                          work.data(), nullptr, 0, nullptr, level);
        // Not worth doing for a result that is no smaller, as those packed bytes are dropped
        // below.
        if (status == LZO_E_OK && packedLength < length) {
            // Re-encoding works in place and needs the block back.
            std::vector<unsigned char> scratch(block.begin(), block.begin() + long(length));
            lzo_uint restored = length;
            status =
                lzo1x_optimize(packed.data(), packedLength, scratch.data(), &restored, nullptr);
        }
    }
    // Nothing has been appended yet, so a failed block leaves out unchanged.
    if (status != LZO_E_OK) {
        return false;
    }
    storePackageWriterPut32(out, uint32_t(length));
    // Equal lengths mark a stored block, so a tie counts as stored too: 1000 bytes that pack to
    // 1000 or 1010 are both written as 1000, 1000.
    const bool stored = packedLength >= length;
    storePackageWriterPut32(out, uint32_t(stored ? length : packedLength));
    storePackageWriterPut32(out, sum);
    if (stored) {
        // The filtered copy goes out, not the raw bytes, although the sum is of the raw ones.
        out.append(reinterpret_cast<const char *>(block.data()), length);
    } else {
        out.append(reinterpret_cast<const char *>(packed.data()), packedLength);
    }
    return true;
}

void StorePackageWriter::end(std::string &out) {
    storePackageWriterPut32(out, 0);
}

std::string StorePackageWriter::member(const std::string &name, const std::string &data,
                                       const Options &options) {
    StorePackageWriter writer(options);
    std::string out;
    if (!writer.begin(name, out)) {
        return std::string();
    }
    // 600 KiB become blocks of 256, 256 and 88 KiB. Empty data makes no block, only header and end
    // marker.
    for (size_t at = 0; at < data.size(); at += StorePackageReader::MaxBlockSize) {
        const size_t length = std::min<size_t>(StorePackageReader::MaxBlockSize, data.size() - at);
        if (!writer.add(reinterpret_cast<const unsigned char *>(data.data()) + at, length, out)) {
            return std::string();
        }
    }
    end(out);
    return out;
}
