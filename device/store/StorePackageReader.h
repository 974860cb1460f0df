#ifndef STOREPACKAGEREADER_H
#define STOREPACKAGEREADER_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One member header of a store package (an lzop archive).
struct StorePackageHeader {
    uint16_t version = 0;
    uint16_t libraryVersion = 0;
    uint16_t versionNeeded = 0x0900;
    uint8_t method = 0;
    uint8_t level = 0;
    uint32_t flags = 0;
    uint32_t filter = 0;
    uint32_t mode = 0;
    uint32_t mtimeLow = 0;
    uint32_t mtimeHigh = 0;
    // The normalised stored path; empty when the member carries none (or
    // one with a "." or ".." component, or too long).
    std::string name;

    // The stored time when it fits a signed 32-bit value, else 0.
    int64_t storedTime() const;
};

// Walks a store package held in memory, or read from a file through a
// window of about one block, so that a package of any size is walked in
// the same little memory: magics, member headers and the verified,
// unfiltered blocks of each member. Plain C++ over liblzo2, so that the
// storepack tool runs without the toolkit. Every read is checked against
// what is left; a damaged package fails with the lzop message in message().
// Conditions lzop itself treats as fatal (a block over 256 KiB, a filter
// over 16, data ending inside a header or block) set fatal() as well, but
// fail only the call.
class StorePackageReader {
public:
    static constexpr uint32_t MaxBlockSize = 0x40000;
    static constexpr int MaxNameLength = 255;

    enum class Magic { Member, End, Refused };
    enum class Blocks { Done, Failed };

    // Reads a package held in memory; the bytes stay the caller's and must
    // outlive the reader.
    StorePackageReader(const char *bytes, size_t length);
    // Reads the package from the file descriptor, from offset on (read
    // where the descriptor is not seekable, then from its current
    // position). Readers of one descriptor do not disturb each other; the
    // descriptor stays the caller's.
    explicit StorePackageReader(int fd, uint64_t offset = 0);
    StorePackageReader(const StorePackageReader &) = delete;
    StorePackageReader &operator=(const StorePackageReader &) = delete;

    // The offset in the package (a file's offset included).
    size_t position() const { return pos; }
    // The bytes the reader holds for a package read from a file: about a
    // block, whatever the package's size.
    size_t heldBytes() const { return window.capacity() + buffer.capacity(); }

    // Reads the magic at a member boundary. memberIndex counts the members
    // already walked: past the first, a short tail or a non-lzop tail ends
    // the archive (End, with a message when the tail looked like a damaged
    // header).
    Magic readMagic(int memberIndex);
    // Reads and checks a member header (and skips its extra field); false
    // refuses the member. memberIndex applies the multi-member name rule.
    bool readHeader(int memberIndex, StorePackageHeader &header);
    // Runs the member's blocks; each verified block goes to the consumer
    // when decode is on (returning false from it fails the member), else
    // the data is checked up to the bytes and passed over.
    Blocks readBlocks(const StorePackageHeader &header, bool decode,
                      const std::function<bool(const unsigned char *, size_t)> &consumer);

    const std::string &message() const { return lastMessage; }
    // The decoded length of the blocks the last readBlocks() walked,
    // decoded or not.
    uint64_t walkedLength() const { return walked; }
    // The packed length of those blocks (their data, without block heads
    // and checksums), as lzop's listings count it.
    uint64_t packedLength() const { return packed; }
    bool fatal() const { return isFatal; }
    // Set when a later member carried a name (lzop's one warning an archive).
    bool multipartWarned() const { return warnedMultipart; }

    static std::string normaliseName(const std::string &stored);
    static int diagnoseMagic(const unsigned char *bytes, size_t available);
    static std::string headerMessage(int code);
    static void undoFilter(unsigned char *block, size_t length, uint32_t filter);

private:
    bool take(size_t count, const unsigned char *&out);
    // Reads from the file until the window reaches the offset end (or the
    // file ends), dropping what lies before the position or keepFrom.
    void fill(size_t end);
    // Reads into the window's end: the bytes read, 0 at the file's end or
    // on an error.
    size_t readFile(unsigned char *into, size_t length);
    size_t windowEnd() const { return base + length; }
    const unsigned char *at(size_t offset) const { return bytes + (offset - base); }
    bool read8(uint8_t &value);
    bool read16(uint16_t &value);
    bool read32(uint32_t &value);
    // Reads the checksum word that follows the bytes from start on and
    // compares it with their CRC-32 or Adler-32 as the flags say.
    bool readHeaderSum(size_t start, uint32_t flags, bool &matches);
    bool readHeaderFields(int memberIndex, StorePackageHeader &header, size_t start);
    // Reads the header's extra field and checks its checksum.
    bool readExtraField(uint32_t flags);
    bool fail(const std::string &text, bool fatalCondition = false);
    bool failHeader(int code);

    // The package's bytes from offset base on: all of them in memory, the
    // window's when read from a file.
    const unsigned char *bytes = nullptr;
    size_t length = 0;
    size_t base = 0;
    std::vector<unsigned char> window;
    int fd = -1;
    bool seekable = true;
    bool fileEnded = false;
    // A header's checksum covers bytes already taken: they stay in the
    // window until it is checked.
    size_t keepFrom = SIZE_MAX;
    size_t pos = 0;
    std::vector<unsigned char> buffer;
    std::string lastMessage;
    uint64_t walked = 0;
    uint64_t packed = 0;
    bool isFatal = false;
    bool warnedMultipart = false;
};

#endif // STOREPACKAGEREADER_H
