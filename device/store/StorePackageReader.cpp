/*
 * Walks an lzop archive in the order readMagic(), readHeader(), readBlocks(), repeated for the
 * next member with a higher memberIndex. The three share one position, so each must start where
 * the one before it stopped. Bytes are claimed through take(), which calls fill() to bring in more
 * of a file when the window runs short; for a package in memory fill() does nothing. Numbers are
 * stored high byte first. A failed call returns false, Failed or Refused, and the text behind it
 * stays in lastMessage until the next of the three calls clears it.
 */
#include "StorePackageReader.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// The last four bytes mix carriage return, line feed and the DOS end-of-file byte, so a transfer
// in text mode changes them in a way diagnoseMagic() can recognise.
const unsigned char StorePackageReaderMagic[9] = {0x89, 'L',  'Z',  'O', 0x00,
                                                  0x0d, 0x0a, 0x1a, 0x0a};

// The Data flags announce sums over the decoded bytes, the Compressed flags sums over the bytes as
// they lie in the archive. CrcHeader only selects which sum guards the header and the extra field.
constexpr uint32_t StorePackageFlagAdlerData = 0x00000001;
constexpr uint32_t StorePackageFlagAdlerCompressed = 0x00000002;
constexpr uint32_t StorePackageFlagStdin = 0x00000004;
constexpr uint32_t StorePackageFlagExtraField = 0x00000040;
constexpr uint32_t StorePackageFlagCrcData = 0x00000100;
constexpr uint32_t StorePackageFlagCrcCompressed = 0x00000200;
constexpr uint32_t StorePackageFlagMultipart = 0x00000400;
constexpr uint32_t StorePackageFlagFilter = 0x00000800;
constexpr uint32_t StorePackageFlagCrcHeader = 0x00001000;
// Bits 14 to 19. A header with one of them set is refused with code 13.
constexpr uint32_t StorePackageFlagReserved = 0x000FC000;
// What an empty window points at: never a null pointer, even for no bytes.
const unsigned char StorePackageReaderNoBytes[1] = {0};

// This value is also above StorePackageCorruptLength, so readBlocks() has to test for it first or
// a split archive would be reported as corrupted.
constexpr uint32_t StorePackageSplitMarker = 0xFFFFFFFFu;
// 64 MiB. A block length above it counts as corruption; one between MaxBlockSize and it is
// reported as a block size problem and is fatal.
constexpr uint32_t StorePackageCorruptLength = 0x4000000;
// A file is read as far as the caller needs and this much beyond: a
// block's header comes with the start of its data, and what is left over
// for the next read (moved to the window's start) stays small.
constexpr size_t StorePackageReadAhead = 0x1000;
// An extra field is summed in pieces of this size.
constexpr size_t StorePackageExtraPiece = 0x10000;

// Adler-32 starts from 1 and CRC-32 from 0. readExtraField() passes a running sum in place of
// these start values to continue over further pieces.
uint32_t storePackageAdler(const unsigned char *bytes, size_t length) {
    return lzo_adler32(1, bytes, lzo_uint(length));
}

uint32_t storePackageCrc(const unsigned char *bytes, size_t length) {
    return lzo_crc32(0, bytes, lzo_uint(length));
}

// The library is initialised once, on the first call, and the outcome is kept: after a failure
// every later readBlocks() fails too.
bool storePackageLibraryReady() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

} // namespace

int64_t StorePackageHeader::storedTime() const {
    // The high word must be the sign extension of the low one. Low 0x80000000 with high 0xFFFFFFFF
    // gives -2147483648; the same low word with high 0 lies past the signed range and gives 0.
    const uint32_t sign = (mtimeLow & 0x80000000u) != 0 ? 0xFFFFFFFFu : 0;
    if (mtimeHigh != sign) {
        return 0;
    }
    return int64_t(int32_t(mtimeLow));
}

// fd stays -1 here, which makes fill() return at once, so take() judges by length alone.
StorePackageReader::StorePackageReader(const char *data, size_t size)
    : bytes(data != nullptr ? reinterpret_cast<const unsigned char *>(data)
                            : StorePackageReaderNoBytes),
      length(data != nullptr ? size : 0) {}

// base and pos both start at the offset with an empty window; nothing is read until the first
// fill().
StorePackageReader::StorePackageReader(int file, uint64_t offset)
    : bytes(StorePackageReaderNoBytes), base(size_t(offset)), fd(file), pos(size_t(offset)) {}

size_t StorePackageReader::readFile(unsigned char *into, size_t want) {
    for (;;) {
        // pread() takes an absolute offset and leaves the descriptor's own position alone. With
        // read() the offsets only number the bytes as they arrive.
        const ssize_t got =
            seekable ? ::pread(fd, into, want, off_t(windowEnd())) : ::read(fd, into, want);
        if (got >= 0) {
            return size_t(got);
        }
        if (errno == ESPIPE && seekable) {
            seekable = false; // a pipe: read on from where it stands
        } else if (errno != EINTR) {
            // Any other error looks like the end of the file to fill(), so it surfaces as
            // "unexpected end of file" from take().
            return 0;
        }
    }
}

// Gives no result: the file may end before the wanted offset, so callers compare with windowEnd()
// again afterwards.
void StorePackageReader::fill(size_t end) {
    if (fd < 0 || fileEnded || end <= windowEnd()) {
        return;
    }
    // keepFrom is SIZE_MAX except while a header is being read, so normally everything before pos
    // may go. With base 0, length 5000 and pos 4200, the last 800 bytes move to the front and base
    // becomes 4200.
    const size_t keep = std::min(pos, keepFrom);
    if (keep > base) {
        const size_t dropped = std::min(keep - base, length);
        std::memmove(window.data(), window.data() + dropped, length - dropped);
        length -= dropped;
        base = keep;
    }
    // Every caller asks for at most a block and its header past the
    // position, so the window stays about a block long.
    while (windowEnd() < end && !fileEnded) {
        const size_t want = end - windowEnd() + StorePackageReadAhead;
        // The vector only grows; length, not window.size(), says how many of its bytes are valid.
        if (window.size() < length + want) {
            window.resize(length + want);
        }
        const size_t got = readFile(window.data() + length, want);
        length += got;
        fileEnded = got == 0;
    }
    // Growing may have moved the storage, so the pointer is taken anew. Pointers handed out by
    // earlier take() calls no longer hold.
    bytes = window.data();
}

// Returns false so that callers can return its result directly. The fatal mark stays set for the
// reader's lifetime, while the message is cleared by the next call.
bool StorePackageReader::fail(const std::string &text, bool fatalCondition) {
    lastMessage = text;
    isFatal = isFatal || fatalCondition;
    return false;
}

bool StorePackageReader::failHeader(int code) {
    return fail(headerMessage(code));
}

// out points into the window and holds only until the next take() or read, which may slide or
// reallocate it. A count of 0 succeeds.
bool StorePackageReader::take(size_t count, const unsigned char *&out) {
    // Compared by subtraction, as pos never passes windowEnd() and pos + count could overflow.
    if (count > windowEnd() - pos) {
        fill(count > SIZE_MAX - pos ? SIZE_MAX : pos + count);
    }
    if (count > windowEnd() - pos) {
        // What is left is given up, so the position ends at the end of the data.
        pos = windowEnd();
        return fail("unexpected end of file", true);
    }
    out = at(pos);
    pos += count;
    return true;
}

bool StorePackageReader::read8(uint8_t &value) {
    const unsigned char *p = nullptr;
    if (!take(1, p)) {
        return false;
    }
    value = p[0];
    return true;
}

bool StorePackageReader::read16(uint16_t &value) {
    const unsigned char *p = nullptr;
    if (!take(2, p)) {
        return false;
    }
    // Bytes 0x09 0x40 give 0x0940.
    value = uint16_t((p[0] << 8) | p[1]);
    return true;
}

bool StorePackageReader::read32(uint32_t &value) {
    const unsigned char *p = nullptr;
    if (!take(4, p)) {
        return false;
    }
    // Widened before the shift: a byte of 0x80 or more shifted by 24 would overflow a signed int.
    value = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    return true;
}

// Codes 1, 4 to 10 and 12 come from diagnoseMagic(), the others from the header checks. A code
// without its own text gets the plain "header corrupted".
std::string StorePackageReader::headerMessage(int code) {
    switch (code) {
    case 1:
        return "not a lzop file";
    case 2:
        return "header corrupted (checksum error)";
    case 3:
        return "header corrupted";
    case 4:
        return "header corrupted (DOS -> UNIX conversion ?)";
    case 5:
        return "header corrupted (DOS -> Mac conversion ?)";
    case 6:
        return "header corrupted (UNIX -> Mac conversion ?)";
    case 7:
        return "header corrupted (Mac -> UNIX conversion ?)";
    case 8:
        return "header corrupted (UNIX -> DOS conversion ?)";
    case 9:
        return "header corrupted (end of line conversion ?)";
    case 10:
        return "header corrupted (DOS EOF conversion ?)";
    case 12:
        return "header corrupted (transmitted in text mode ?)";
    case 13:
        return "unknown header flags -- get a newer version of lzop";
    case 14:
        return "unknown compression method -- get a newer version of lzop";
    case 15:
        return "unknown compression level -- get a newer version of lzop";
    case 16:
        return "you need a newer version of lzop";
    default:
        return "header corrupted";
    }
}

// The first byte is not examined, so an archive whose 0x89 was altered is still recognised as a
// damaged lzop file and not as something foreign. Fewer than nine bytes always give 1.
int StorePackageReader::diagnoseMagic(const unsigned char *b, size_t available) {
    if (available < 9 || b[1] != 'L' || b[2] != 'Z' || b[3] != 'O' || b[4] != 0) {
        return 1;
    }
    // Must come before the next test, which would also accept these bytes. Turning each 0d into 0a
    // makes 0d 0a 1a 0a into 0a 0a 1a 0a.
    if (b[5] == 0x0a && b[6] == 0x0a && b[7] == 0x1a) {
        return 7;
    }
    // Here 0d 0a has shrunk to 0a, leaving 0a 1a 0a.
    if (b[5] == 0x0a && (b[6] == 0x0a || b[6] == 0x1a)) {
        return 4;
    }
    if (b[5] == 0x0d && b[6] == 0x0a && b[7] == 0x0a) {
        return 10;
    }
    if (b[5] == 0x0d && b[6] == 0x0a && b[7] == 0x1a && b[8] == 0x0a) {
        return 9;
    }
    if ((b[5] == 0x0d && b[6] == 0x0a && b[7] == 0x1a && b[8] == 0x0d) ||
        (b[5] == 0x0d && b[6] == 0x0d && b[7] == 0x0a && b[8] == 0x1a)) {
        return 8;
    }
    if (b[5] == 0x0d && b[6] == 0x0d && b[7] == 0x1a) {
        return 6;
    }
    if (b[5] == 0x0d && b[6] == 0x1a) {
        return 5;
    }
    return 12;
}

StorePackageReader::Magic StorePackageReader::readMagic(int memberIndex) {
    lastMessage.clear();
    fill(pos + 9);
    const size_t left = windowEnd() - pos;
    // This local hides the member of the same name; it is taken after fill(), which may have moved
    // the window.
    const unsigned char *bytes = at(pos);
    if (memberIndex > 0 && left < 9) {
        pos = windowEnd();
        return Magic::End;
    }
    if (left >= 9 && std::memcmp(bytes, StorePackageReaderMagic, 9) == 0) {
        pos += 9;
        return Magic::Member;
    }
    const int code = diagnoseMagic(bytes, left);
    pos += left < 9 ? left : 9;
    if (memberIndex > 0) {
        // Code 1 means there is no LZO signature, so unrelated bytes after the last member end the
        // archive without a message.
        if (code != 1) {
            lastMessage = headerMessage(code);
        }
        return Magic::End;
    }
    lastMessage = headerMessage(code);
    return Magic::Refused;
}

// Drops empty components: "/a//b/" becomes "a/b". A "." or ".." component empties the whole name,
// so "a/../b" gives "", while "..a" is kept.
std::string StorePackageReader::normaliseName(const std::string &stored) {
    std::string out;
    size_t from = 0;
    while (from <= stored.size()) {
        size_t to = stored.find('/', from);
        if (to == std::string::npos) {
            to = stored.size();
        }
        const size_t partLength = to - from;
        if (partLength > 0) {
            if ((partLength == 1 && stored[from] == '.') ||
                (partLength == 2 && stored[from] == '.' && stored[from + 1] == '.')) {
                return std::string();
            }
            if (!out.empty()) {
                out += '/';
            }
            out.append(stored, from, partLength);
        }
        from = to + 1;
    }
    if (out.size() > size_t(MaxNameLength)) {
        return std::string();
    }
    return out;
}

// Returns false only when the data ends early; a wrong sum is reported through matches.
bool StorePackageReader::readHeaderSum(size_t start, uint32_t flags, bool &matches) {
    // Measured before read32() advances pos, so the checksum word itself is not summed. start lies
    // after the magic, which is not covered either.
    const size_t length = pos - start;
    uint32_t stored = 0;
    if (!read32(stored)) {
        return false;
    }
    // Read after the word: reading it may move the window.
    const unsigned char *bytes = at(start);
    matches =
        stored == ((flags & StorePackageFlagCrcHeader) != 0 ? storePackageCrc(bytes, length)
                                                            : storePackageAdler(bytes, length));
    return true;
}

bool StorePackageReader::readHeader(int memberIndex, StorePackageHeader &h) {
    lastMessage.clear();
    h = StorePackageHeader();
    const size_t start = pos;
    // Holds the header's bytes in the window for readHeaderSum(), and is released whether or not
    // the fields were read.
    keepFrom = start;
    const bool read = readHeaderFields(memberIndex, h, start);
    keepFrom = SIZE_MAX;
    return read;
}

bool StorePackageReader::readHeaderFields(int memberIndex, StorePackageHeader &h, size_t start) {
    if (!read16(h.version)) {
        return false;
    }
    if (h.version < 0x0900) {
        return failHeader(3);
    }
    if (!read16(h.libraryVersion)) {
        return false;
    }
    // Versions from 0x0940 on carry three more fields: versionNeeded, level and mtimeHigh. For
    // 0x0930 they keep their defaults, and reading them anyway would shift every field after them.
    if (h.version >= 0x0940) {
        if (!read16(h.versionNeeded)) {
            return false;
        }
        if (h.versionNeeded > 0x1020) {
            return failHeader(16);
        }
        if (h.versionNeeded < 0x0900) {
            return failHeader(3);
        }
    }
    if (!read8(h.method)) {
        return false;
    }
    if (h.version >= 0x0940 && !read8(h.level)) {
        return false;
    }
    if (!read32(h.flags)) {
        return false;
    }
    if ((h.flags & StorePackageFlagFilter) != 0 && !read32(h.filter)) {
        return false;
    }
    if (!read32(h.mode) || !read32(h.mtimeLow)) {
        return false;
    }
    if ((h.flags & StorePackageFlagStdin) != 0) {
        h.mode = 0;
    }
    if (h.version >= 0x0940 && !read32(h.mtimeHigh)) {
        return false;
    }
    if (h.version < 0x0120) {
        if (h.mtimeLow == 0xFFFFFFFFu) {
            h.mtimeLow = 0;
        }
        h.mtimeHigh = 0;
    }
    uint8_t nameLength = 0;
    const unsigned char *name = nullptr;
    if (!read8(nameLength) || !take(nameLength, name)) {
        return false;
    }
    // Copied into a string before the checksum is read, since that read may move the window under
    // name.
    h.name = normaliseName(std::string(reinterpret_cast<const char *>(name), nameLength));
    bool headerSound = false;
    if (!readHeaderSum(start, h.flags, headerSound)) {
        return false;
    }
    if (!headerSound) {
        return failHeader(2);
    }
    // Method, level and reserved flags are judged only after the checksum matched, so a damaged
    // byte there is reported as a checksum error.
    if (h.method < 1 || h.method > 3) {
        return failHeader(14);
    }
    // Level 0 means none was stored: method 1 then counts as level 3, method 2 as 1 and method 3
    // as 9.
    if (h.level == 0) {
        h.level = h.method == 1 ? 3 : h.method == 2 ? 1 : 9;
    }
    if (h.level > 9) {
        return failHeader(15);
    }
    if ((h.flags & StorePackageFlagReserved) != 0) {
        return failHeader(13);
    }
    // A compressed-data checksum is only defined beside its data checksum.
    if (((h.flags & StorePackageFlagAdlerCompressed) != 0 &&
         (h.flags & StorePackageFlagAdlerData) == 0) ||
        ((h.flags & StorePackageFlagCrcCompressed) != 0 &&
         (h.flags & StorePackageFlagCrcData) == 0)) {
        return failHeader(13);
    }
    if ((h.flags & StorePackageFlagExtraField) != 0 && !readExtraField(h.flags)) {
        return false;
    }
    if (memberIndex > 0 || (h.flags & StorePackageFlagMultipart) != 0) {
        if (h.name.empty()) {
            return fail("multipart archive, but no filename stored (use option `-o')");
        }
        if (!warnedMultipart) {
            warnedMultipart = true;
            // Set although the header is accepted: a caller may find a message after success, once
            // per reader.
            lastMessage = "multipart archive -- restoring file names";
        }
    }
    return true;
}

bool StorePackageReader::readExtraField(uint32_t flags) {
    // The field may be of any length: its checksum is summed piece by
    // piece, so that the window never holds more than a piece of it.
    keepFrom = SIZE_MAX;
    const bool crc = (flags & StorePackageFlagCrcHeader) != 0;
    const unsigned char *piece = nullptr;
    if (!take(4, piece)) {
        return false;
    }
    // The sum includes the four length bytes, so an empty field still has a checksum to match.
    uint32_t sum = crc ? storePackageCrc(piece, 4) : storePackageAdler(piece, 4);
    uint32_t left = (uint32_t(piece[0]) << 24) | (uint32_t(piece[1]) << 16) |
                    (uint32_t(piece[2]) << 8) | piece[3];
    while (left > 0) {
        // A field of 150000 bytes is taken as 65536, 65536 and 18928.
        const size_t n = std::min<size_t>(left, StorePackageExtraPiece);
        if (!take(n, piece)) {
            return false;
        }
        sum = crc ? lzo_crc32(sum, piece, lzo_uint(n)) : lzo_adler32(sum, piece, lzo_uint(n));
        left -= uint32_t(n);
    }
    uint32_t stored = 0;
    if (!read32(stored)) {
        return false;
    }
    return stored == sum || failHeader(3);
}

void StorePackageReader::undoFilter(unsigned char *block, size_t length, uint32_t filter) {
    if (filter == 0) {
        return;
    }
    // Runs upwards in place, because each byte needs the already restored one filter places before
    // it. With filter 1, the bytes 5, 1, 1 become 5, 6, 7; sums wrap at 256.
    for (size_t i = filter; i < length; ++i) {
        block[i] = static_cast<unsigned char>(block[i] + block[i - filter]);
    }
}

StorePackageReader::Blocks
StorePackageReader::readBlocks(const StorePackageHeader &h, bool decode,
                               const std::function<bool(const unsigned char *, size_t)> &consumer) {
    lastMessage.clear();
    walked = 0;
    packed = 0;
    if (!storePackageLibraryReady()) {
        fail("lzo_init() failed", true);
        return Blocks::Failed;
    }
    for (;;) {
        uint32_t dstLength = 0;
        if (!read32(dstLength)) {
            return Blocks::Failed;
        }
        // A zero length closes the member and leaves pos where the next magic would start.
        if (dstLength == 0) {
            return Blocks::Done;
        }
        if (dstLength == StorePackageSplitMarker) {
            fail("this file is a split lzop file");
            return Blocks::Failed;
        }
        if (dstLength > StorePackageCorruptLength) {
            fail("lzop file corrupted");
            return Blocks::Failed;
        }
        uint32_t srcLength = 0;
        if (!read32(srcLength)) {
            return Blocks::Failed;
        }
        // Equal lengths mark a block stored uncompressed; packed data longer than its decoded form
        // is not valid.
        if (srcLength == 0 || srcLength > dstLength) {
            fail("lzop file corrupted");
            return Blocks::Failed;
        }
        if (dstLength > MaxBlockSize) {
            fail("block size too small -- recompile lzop", true);
            return Blocks::Failed;
        }
        const bool compressed = srcLength < dstLength;
        // Counted before the data is checked, so after a failure the totals can include the
        // failing block.
        walked += dstLength;
        packed += srcLength;
        uint32_t adlerData = 0;
        uint32_t crcData = 0;
        uint32_t adlerCompressed = 0;
        uint32_t crcCompressed = 0;
        if ((h.flags & StorePackageFlagAdlerData) != 0 && !read32(adlerData)) {
            return Blocks::Failed;
        }
        if ((h.flags & StorePackageFlagCrcData) != 0 && !read32(crcData)) {
            return Blocks::Failed;
        }
        // A stored block has no checksum word of its own for packed data, so the data checksum
        // takes that place in the test below.
        adlerCompressed = adlerData;
        crcCompressed = crcData;
        if (compressed && (h.flags & StorePackageFlagAdlerCompressed) != 0 &&
            !read32(adlerCompressed)) {
            return Blocks::Failed;
        }
        if (compressed && (h.flags & StorePackageFlagCrcCompressed) != 0 &&
            !read32(crcCompressed)) {
            return Blocks::Failed;
        }
        const unsigned char *source = nullptr;
        if (!take(srcLength, source)) {
            return Blocks::Failed;
        }
        if (((h.flags & StorePackageFlagAdlerCompressed) != 0 &&
             storePackageAdler(source, srcLength) != adlerCompressed) ||
            ((h.flags & StorePackageFlagCrcCompressed) != 0 &&
             storePackageCrc(source, srcLength) != crcCompressed)) {
            fail("Checksum error (lzop file corrupted)");
            return Blocks::Failed;
        }
        // Without decoding, only the sums over the packed bytes are checked; the filter limit and
        // the decoded sums are not.
        if (!decode) {
            continue;
        }
        if (h.filter > 16) {
            fail("Invalid filter", true);
            return Blocks::Failed;
        }
        // A stored block without a filter is checked and passed on where it
        // lies; the others are decoded into the block buffer.
        const unsigned char *block = source;
        if (compressed || h.filter != 0) {
            buffer.resize(MaxBlockSize);
            if (compressed) {
                // Passed in as the room allowed and returned as the length written. A block that
                // decodes to more or less than dstLength is refused.
                lzo_uint produced = dstLength;
                const int status =
                    lzo1x_decompress_safe(source, srcLength, buffer.data(), &produced, nullptr);
                if (status != LZO_E_OK || produced != dstLength) {
                    fail("Compressed data violation");
                    return Blocks::Failed;
                }
            } else {
                std::memcpy(buffer.data(), source, dstLength);
            }
            undoFilter(buffer.data(), dstLength, h.filter);
            block = buffer.data();
        }
        // These sums cover the bytes after the filter is undone, so they must be checked here and
        // not before.
        if (((h.flags & StorePackageFlagAdlerData) != 0 &&
             storePackageAdler(block, dstLength) != adlerData) ||
            ((h.flags & StorePackageFlagCrcData) != 0 &&
             storePackageCrc(block, dstLength) != crcData)) {
            fail("Checksum error");
            return Blocks::Failed;
        }
        // The block is only valid during the call, as the next round reuses the window and the
        // buffer. When the consumer returns false, the message stays empty.
        if (!consumer(block, dstLength)) {
            return Blocks::Failed;
        }
    }
}
