/*
 * Reads the header and directory of a CHM file into a map from member names to their places, then
 * the description of each compressed section, so that members can be opened by name. In read(),
 * readChunks has to fill myMembers first, because the section names and each section's control
 * data are found through it. readSection appends to mySections and myBlockCaches together, so one
 * index serves both. openMember gives out streams that share their section's block cache, and
 * findStartFiles reads one of them to pick the contents, index and start pages.
 */
#include "CHMDirectory.h"

#include <algorithm>
#include <cstring>

#include "CHMBlockCache.h"
#include "CHMInputStream.h"
#include "CHMReference.h"
#include "KXInputStream.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"

namespace {

const std::uint32_t ChmChunkSize = 4096;
// At one entry per block of 32768 bytes, this limits a section to 64 MB of decoded content.
const std::uint32_t ChmMaxResetEntries = 2048;
// The three numbers of a listing entry, ten bytes each at most.
const std::uint32_t ChmEntryNumbersSize = 30;

// The container's fixed-width integers are little-endian; a short read
// leaves zeros.
std::uint32_t chmReadUInt16(KXInputStream &stream) {
    unsigned char b[2] = {0, 0};
    stream.read(reinterpret_cast<char *>(b), 2);
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8);
}

// The halves are read in separate statements because the order in which operands of one expression
// are evaluated is not fixed, and the low half comes first in the file.
std::uint32_t chmReadUInt32(KXInputStream &stream) {
    const std::uint32_t low = chmReadUInt16(stream);
    return low | (chmReadUInt16(stream) << 16);
}

std::uint64_t chmReadUInt64(KXInputStream &stream) {
    const std::uint64_t low = chmReadUInt32(stream);
    return low | (std::uint64_t(chmReadUInt32(stream)) << 32);
}

// A short read leaves spaces at the end, so a cut signature does not compare equal to the expected
// one.
std::string chmReadBytes(KXInputStream &stream, std::size_t n) {
    std::string bytes(n, ' ');
    if (n > 0) {
        stream.read(&bytes[0], n);
    }
    return bytes;
}

// The entries of a directory chunk read in memory: only the bytes the
// file holds.
struct ChmChunkReader {
    const unsigned char *bytes;
    std::size_t size;
    // May start past size when the file ends inside the chunk's header; encInt then fails at once.
    std::size_t position;

    // The header's fields, whose missing bytes are zeros.
    std::uint32_t uint32At(std::size_t at) const {
        // Not checked against size: the buffer behind bytes must reach at least to at + 3, as the
        // zero-filled chunk does.
        return std::uint32_t(bytes[at]) | (std::uint32_t(bytes[at + 1]) << 8) |
               (std::uint32_t(bytes[at + 2]) << 16) | (std::uint32_t(bytes[at + 3]) << 24);
    }

    // An encoded integer, seven bits a byte, most significant first. The
    // end of the bytes ends it; ten bytes are more than 64 bits hold.
    bool encInt(std::uint64_t &value) {
        // The bytes 0x81 0x05 give 1 * 128 + 5 = 133: a set high bit says that another byte
        // follows.
        value = 0;
        for (int i = 0; i < 10; ++i) {
            if (position >= size) {
                return false;
            }
            const unsigned char byte = bytes[position++];
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }
};

void chmSkip(KXInputStream &stream, int n) {
    stream.seek(n, false);
}

} // namespace

CHMDirectory::CHMDirectory(const std::string &path) : myPath(path) {}

CHMDirectory::~CHMDirectory() = default;

bool CHMDirectory::read(KXInputStream &stream) {
    if (chmReadBytes(stream, 4) != "ITSF") {
        return false;
    }
    const std::uint32_t version = chmReadUInt32(stream);
    // 4 + 4 + 64 = 72 bytes from the start stands the offset of the directory, with its length
    // after it.
    chmSkip(stream, 64);
    const std::uint64_t directoryOffset = chmReadUInt64(stream);
    const std::uint64_t directoryLength = chmReadUInt64(stream);
    // Up to version 2 the content begins right behind the directory; later versions store its
    // offset as the next number.
    myContentOffset = directoryOffset + directoryLength;
    if (version > 2) {
        myContentOffset = chmReadUInt64(stream);
    }
    stream.seek(static_cast<int>(static_cast<std::uint32_t>(directoryOffset)), true);
    if (chmReadBytes(stream, 4) != "ITSP") {
        return false;
    }
    // Counted from the signature, the chunk count is at byte 44 and the first chunk at 84, which
    // is where readChunks expects the stream to stand.
    chmSkip(stream, 40);
    const std::uint32_t chunkCount = chmReadUInt32(stream);
    chmSkip(stream, 36);
    if (!readChunks(stream, chunkCount)) {
        return false;
    }
    if (!seekToUncompressedMember(stream, "::DataSpace/NameList")) {
        return false;
    }
    chmSkip(stream, 2);
    const std::uint32_t nameCount = chmReadUInt16(stream);
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        const std::uint32_t length = chmReadUInt16(stream);
        std::string name;
        for (std::uint32_t k = 0; k < length; ++k) {
            // Characters are stored as two bytes each, and only the low one is kept.
            name += static_cast<char>(chmReadUInt16(stream) & 0xFF);
        }
        // Two more bytes follow each name without being counted in its length.
        chmSkip(stream, 2);
        mySectionNames.push_back(name);
    }
    // Section 0 is the uncompressed one and needs no decoder. Section k ends up at index k - 1 of
    // mySections; one unreadable section fails the whole directory, so that this numbering has no
    // gaps.
    for (std::size_t k = 1; k < mySectionNames.size(); ++k) {
        if (!readSection(stream, mySectionNames[k])) {
            return false;
        }
    }
    return true;
}

// Starts at the stream's current position. Damage only ends the chunk or the loop early and the
// result is still true, so a lost member shows up later as a failed lookup.
bool CHMDirectory::readChunks(KXInputStream &stream, std::uint32_t count) {
    std::size_t chunkStart = stream.offset();
    // A count of billions in a damaged header: a file seeks past its end
    // without complaint, so the chunks stop where the file does.
    const std::size_t fileSize = stream.openedSize();
    // A chunk read whole, with the bytes after it that the numbers of an
    // entry ending at its end may take.
    std::vector<unsigned char> chunk(ChmChunkSize + ChmEntryNumbersSize);
    for (std::uint32_t i = 0; i < count && chunkStart < fileSize; ++i) {
        const std::size_t chunkEnd = chunkStart + ChmChunkSize;
        const std::size_t got = stream.read(reinterpret_cast<char *>(chunk.data()), chunk.size());
        // What the file does not hold reads as zeros in the header.
        std::fill(chunk.begin() + static_cast<std::ptrdiff_t>(got), chunk.end(), 0);
        // Entries begin after the signature and the free space, at byte 8; a listing chunk has 12
        // more header bytes and begins them at 20.
        ChmChunkReader entries{chunk.data(), got, 8};
        const bool listing = std::memcmp(chunk.data(), "PMGL", 4) == 0;
        if (got >= 4 && (listing || std::memcmp(chunk.data(), "PMGI", 4) == 0)) {
            std::uint32_t freeSpace = entries.uint32At(4);
            if (listing) {
                freeSpace &= 0xFFF;
                entries.position += 12;
            }
            // Entries fill the chunk up to its free space: 96 free bytes give an end of 4000. An
            // index chunk's value is not masked, and one of 4096 or more gives 0, so that no entry
            // is read.
            const std::size_t end = freeSpace < ChmChunkSize ? ChmChunkSize - freeSpace : 0;
            while (entries.position < end) {
                std::uint64_t nameLength = 0;
                // The position is checked against end before the subtraction, which could wrap
                // otherwise. For example, at position 3990 with an end of 4000, a name of 11 bytes
                // is refused.
                if (!entries.encInt(nameLength) || entries.position > end ||
                    nameLength > end - entries.position) {
                    // A name reaching past its chunk: the rest of the
                    // chunk cannot be trusted.
                    break;
                }
                const char *nameStart =
                    reinterpret_cast<const char *>(chunk.data()) + entries.position;
                entries.position += static_cast<std::size_t>(nameLength);
                std::uint64_t section = 0;
                std::uint64_t offset = 0;
                std::uint64_t length = 0;
                // An index entry has one number after its name, a listing entry three. They are
                // read in file order, and the first that fails ends the chunk.
                if (!entries.encInt(section) ||
                    (listing && (!entries.encInt(offset) || !entries.encInt(length)))) {
                    break;
                }
                // Index entries lead to other chunks and describe no member; they are decoded only
                // to step over them.
                if (!listing) {
                    continue;
                }
                std::string name(nameStart, static_cast<std::size_t>(nameLength));
                // Names beginning with "::" keep their case, as seekToUncompressedMember looks
                // them up exactly; the others are lowered to match openMember's lookup.
                if (name.compare(0, 2, "::") != 0) {
                    name = stringToLowerCase(name);
                }
                CHMDirectoryEntry entry;
                entry.section = static_cast<std::uint32_t>(section);
                entry.offset = static_cast<std::uint32_t>(offset);
                entry.length = static_cast<std::uint32_t>(length);
                // When a name occurs twice, the first entry stays.
                myMembers.emplace(std::move(name), entry);
            }
        }
        // The read ran up to 30 bytes into the next chunk, so the stream is set back to the
        // boundary.
        stream.seek(static_cast<int>(chunkEnd), true);
        if (stream.offset() != chunkEnd) {
            break;
        }
        chunkStart = chunkEnd;
    }
    return true;
}

// Describes one compressed section from its control data and reset table. Nothing is added to
// mySections or myBlockCaches until all checks have passed, and the checks give CHMBlockCache the
// nonzero interval and the increasing table it relies on.
bool CHMDirectory::readSection(KXInputStream &stream, const std::string &name) {
    const std::string storage = "::DataSpace/Storage/" + name;
    const auto content = myMembers.find(storage + "/Content");
    // The compressed bytes must themselves lie in section 0, since their place in the file is
    // worked out directly from the content offset.
    if (content == myMembers.end() || content->second.section != 0) {
        return false;
    }
    CHMSection section;
    section.contentOffset = static_cast<std::uint32_t>(myContentOffset) + content->second.offset;
    section.contentLength = content->second.length;

    if (!seekToUncompressedMember(stream, storage + "/ControlData")) {
        return false;
    }
    chmSkip(stream, 4);
    if (chmReadBytes(stream, 4) != "LZXC") {
        return false;
    }
    const std::uint32_t version = chmReadUInt32(stream);
    if (version != 1 && version != 2) {
        return false;
    }
    section.resetInterval = chmReadUInt32(stream);
    // Version 1 gives the interval in bytes and version 2 in blocks: 65536 becomes 2. Anything
    // below 32768 becomes 0 and is refused further down.
    if (version == 1) {
        section.resetInterval /= 32768;
    }
    // Version 2 counts the window in units of 32768 bytes, hence the start at 15. A size of 2 then
    // gives 16 bits, the same as 65536 in version 1.
    section.windowBits = version == 2 ? 15 : 0;
    const std::uint32_t windowSize = chmReadUInt32(stream);
    // Zero must not reach the loop, which would never end on it.
    if (static_cast<std::int32_t>(windowSize) > 0 && (windowSize & 1) == 0) {
        for (std::uint32_t w = windowSize; (w & 1) == 0; w >>= 1) {
            ++section.windowBits;
        }
    }
    // Without a reset interval the blocks have no reset points, and LZX
    // defines windows of 15 to 21 bits only.
    if (section.resetInterval == 0 || section.windowBits < 15 || section.windowBits > 21) {
        return false;
    }

    if (!seekToUncompressedMember(
            stream,
            storage +
                "/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable")) {
        return false;
    }
    chmSkip(stream, 4);
    const std::uint32_t entries = chmReadUInt32(stream);
    if (entries == 0 || entries > ChmMaxResetEntries) {
        return false;
    }
    chmSkip(stream, 8);
    section.uncompressedLength = static_cast<std::uint32_t>(chmReadUInt64(stream));
    if (section.uncompressedLength == 0) {
        return false;
    }
    // One entry a block; some compilers add one more, where the last
    // block's data ends.
    const std::uint32_t blocks = (section.uncompressedLength - 1) / 32768 + 1;
    // A length of 70000 gives 69999 / 32768 + 1 = 3 blocks, so 3 or 4 entries are accepted.
    if (entries != blocks && entries != blocks + 1) {
        return false;
    }
    section.compressedLength = static_cast<std::uint32_t>(chmReadUInt64(stream));
    if (section.compressedLength > section.contentLength) {
        return false;
    }
    chmSkip(stream, 8);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint32_t entry = static_cast<std::uint32_t>(chmReadUInt64(stream));
        // The extra entry is checked but not stored, because CHMBlockCache takes the table's size
        // as the number of blocks.
        if (i == blocks) {
            if (entry <= section.resetTable.back() || entry > section.compressedLength) {
                return false;
            }
            break;
        }
        // Offsets start at 0, strictly increase and stay below the compressed length, so each
        // block has at least one compressed byte and the differences between them cannot wrap.
        if ((i == 0 && entry != 0) || (i > 0 && entry <= section.resetTable.back()) ||
            entry >= section.compressedLength) {
            return false;
        }
        section.resetTable.push_back(entry);
    }
    mySections.push_back(section);
    myBlockCaches.push_back(KXSharedPtr<CHMBlockCache>(new CHMBlockCache(section)));
    return true;
}

// Matches the name as written, without lowering it. On success the stream stands at the member's
// first byte; on failure it has not moved.
bool CHMDirectory::seekToUncompressedMember(KXInputStream &stream, const std::string &name) const {
    const auto it = myMembers.find(name);
    if (it == myMembers.end() || it->second.section != 0) {
        return false;
    }
    stream.seek(static_cast<int>(static_cast<std::uint32_t>(myContentOffset) + it->second.offset),
                true);
    return true;
}

KXSharedPtr<KXInputStream> CHMDirectory::openMember(const KXSharedPtr<KXInputStream> &fileStream,
                                                    const std::string &name) const {
    const auto it = myMembers.find(stringToLowerCase(name));
    if (it == myMembers.end()) {
        return KXSharedPtr<KXInputStream>();
    }
    const CHMDirectoryEntry &entry = it->second;
    // Empty members and those of section 0 are not opened here. Section numbers start at 1 for
    // mySections, hence the - 1 below.
    if (entry.length == 0 || entry.section == 0 || entry.section > mySections.size()) {
        return KXSharedPtr<KXInputStream>();
    }
    const CHMSection &section = mySections[entry.section - 1];
    // Added in 64 bits, as two 32-bit values could wrap and pass the test.
    if (std::uint64_t(entry.offset) + entry.length > section.uncompressedLength) {
        return KXSharedPtr<KXInputStream>();
    }
    return KXSharedPtr<KXInputStream>(new CHMInputStream(
        fileStream, myBlockCaches[entry.section - 1], entry.offset, entry.length));
}

// The caches stay usable: the next block asked for makes a new decoder. Streams already open hold
// the same caches and go on working.
void CHMDirectory::releaseDecoders() const {
    for (const KXSharedPtr<CHMBlockCache> &cache : myBlockCaches) {
        cache->release();
    }
}

CHMStartFiles CHMDirectory::findStartFiles(const KXSharedPtr<KXInputStream> &fileStream) const {
    CHMStartFiles files;
    KXSharedPtr<KXInputStream> strings = openMember(fileStream, "/#STRINGS");
    if (!strings.isNull() && strings->open()) {
        int contentsIndex = -1;
        int indexIndex = -1;
        std::vector<std::string> list;
        // Looks at the first twelve zero-terminated strings. Past the end of the data the strings
        // come out empty and are skipped, as are those that name no member.
        for (int i = 0; i < 12; ++i) {
            std::string s;
            char c = 0;
            while (strings->read(&c, 1) == 1 && c != '\0') {
                s += c;
            }
            s = resolveCHMReference("/", s);
            if (s.empty() || s.back() == '/' || myMembers.find(s) == myMembers.end()) {
                continue;
            }
            // The indexes are positions among the accepted names, not among the twelve strings.
            // Only the first name of each kind is taken as the contents or index file, but later
            // ones still enter the list.
            if (contentsIndex == -1 && stringEndsWith(s, ".hhc")) {
                contentsIndex = static_cast<int>(list.size());
                files.contentsFile = s;
            } else if (indexIndex == -1 && stringEndsWith(s, ".hhk")) {
                indexIndex = static_cast<int>(list.size());
                files.indexFile = s;
            }
            list.push_back(s);
        }
        // The pages follow the later of the two files, but start at position 3 at the earliest.
        // Contents at 0 and index at 1 give 2, raised to 3, so list[3] and list[4] are taken;
        // contents at 4 and index at 5 give 6.
        std::size_t k = static_cast<std::size_t>(std::max(contentsIndex, indexIndex) + 1);
        if (k < 3) {
            k = 3;
        }
        if (k <= 10) {
            if (list.size() > k) {
                files.startPage = list[k];
            }
            if (list.size() > k + 1) {
                files.secondPage = list[k + 1];
            }
        }
        strings->close();
    }
    // Without a contents file among the strings, the first member with that ending serves. Lowered
    // names let an ending in capitals match too.
    if (files.contentsFile.empty()) {
        for (const auto &member : myMembers) {
            if (stringEndsWith(member.first, ".hhc")) {
                files.contentsFile = member.first;
                break;
            }
        }
    }
    // The last resort, when nothing above gave a file: the first HTML page in the map's order.
    if (files.isEmpty()) {
        for (const auto &member : myMembers) {
            if (stringEndsWith(member.first, ".htm") || stringEndsWith(member.first, ".html")) {
                files.startPage = member.first;
                break;
            }
        }
    }
    return files;
}
