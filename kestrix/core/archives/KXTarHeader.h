#ifndef KXTARHEADER_H
#define KXTARHEADER_H

#include <cstdint>
#include <string>

class KXInputStream;

// One entry of a tar archive, as read from its 512-byte header (and the
// GNU long-name record or pax extended header before it, when there is
// one: a pax "path" and "size" replace the header's own).
class KXTarHeader {
public:
    static constexpr std::size_t BLOCK_SIZE = 512;
    // Longer long-name records are passed over as ordinary entries.
    static constexpr std::uint32_t MAX_LONG_NAME_SIZE = 10240;
    // A pax extended header larger than this is taken for damage.
    static constexpr std::uint32_t MAX_PAX_HEADER_SIZE = 65536;

    // Reads the next entry at the stream's position. False at the end of
    // the archive, or when the header is cut short or damaged (isDamaged
    // tells the two apart). A name already set (a long name) is kept.
    bool read(KXInputStream &stream);

    std::string name;
    std::uint32_t size = 0;
    bool isRegularFile = false;
    // Position of the first data byte in the archive stream.
    std::uint32_t dataOffset = 0;
    // Set by a failed read that met a cut-short header, a header whose
    // checksum does not match, or a size this engine cannot address.
    bool isDamaged = false;

private:
    // Reads one 512-byte header block; fills size and the type flag.
    bool readBlock(KXInputStream &stream, std::string &blockName, char &typeFlag);
    // Reads the records of the pax extended header that starts at start
    // and leaves the stream after its data. False when they are cut short,
    // too large or malformed.
    bool readPaxHeader(KXInputStream &stream, std::size_t start, std::string &path, bool &hasPath,
                       std::uint32_t &paxSize, bool &hasSize);
};

#endif // KXTARHEADER_H
