#include "KXTarHeader.h"

#include <cstring>

#include "KXInputStream.h"

namespace {

const std::size_t NAME_SIZE = 100;
const std::size_t SIZE_OFFSET = 124;
const std::size_t SIZE_FIELD_SIZE = 12;
const std::size_t CHECKSUM_OFFSET = 148;
const std::size_t CHECKSUM_FIELD_SIZE = 8;
const std::size_t TYPE_FLAG_OFFSET = 156;

const char LONG_LINK_NAME[] = "././@LongLink";
const char PAX_HEADER_FLAG = 'x';

// The "path" and "size" of a pax extended header's records, each
// "LENGTH KEY=VALUE\n" with LENGTH counting the whole record. False when a
// record is malformed or a size does not fit in 32 bits.
bool parsePaxRecords(const std::string &data, std::string &path, bool &hasPath, std::uint32_t &size,
                     bool &hasSize) {
    std::size_t position = 0;
    while (position < data.size()) {
        if (data[position] == '\0') {
            // Some writers pad the records with zero bytes.
            break;
        }
        std::size_t length = 0;
        std::size_t i = position;
        while (i < data.size() && data[i] >= '0' && data[i] <= '9' && length <= data.size()) {
            length = length * 10 + static_cast<std::size_t>(data[i] - '0');
            ++i;
        }
        if (i == position || i >= data.size() || data[i] != ' ' ||
            length > data.size() - position || length < i - position + 3 ||
            data[position + length - 1] != '\n') {
            return false;
        }
        const std::size_t keyStart = i + 1;
        const std::size_t recordEnd = position + length - 1;
        const std::size_t equals = data.find('=', keyStart);
        if (equals == std::string::npos || equals >= recordEnd) {
            return false;
        }
        const std::string key = data.substr(keyStart, equals - keyStart);
        const std::string value = data.substr(equals + 1, recordEnd - equals - 1);
        if (key == "path") {
            path = value;
            hasPath = true;
        } else if (key == "size") {
            if (value.empty() || value.size() > 10 ||
                value.find_first_not_of("0123456789") != std::string::npos ||
                std::stoull(value) > 0xFFFFFFFFULL) {
                return false;
            }
            size = static_cast<std::uint32_t>(std::stoull(value));
            hasSize = true;
        }
        position += length;
    }
    return true;
}

// An octal number field. Writers pad it with blanks in front or fill it
// with zeros; a blank or zero byte after the digits ends it. False when the
// value does not fit in 32 bits (or the field is in base-256).
bool readNumber(const unsigned char *field, std::size_t fieldSize, std::uint32_t &value) {
    std::size_t i = 0;
    while (i < fieldSize && field[i] == ' ') {
        ++i;
    }
    if (fieldSize > 0 && (field[0] & 0x80) != 0) {
        return false;
    }
    unsigned long long number = 0;
    for (; i < fieldSize && field[i] >= '0' && field[i] <= '9'; ++i) {
        number = number * 8 + (field[i] - '0');
        if (number > 0xFFFFFFFFULL) {
            return false;
        }
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

// The header's checksum: the sum of its bytes with the checksum field taken
// as blanks. Old writers summed signed bytes, so either sum is accepted.
bool checksumMatches(const unsigned char *block) {
    std::uint32_t stored = 0;
    if (!readNumber(block + CHECKSUM_OFFSET, CHECKSUM_FIELD_SIZE, stored)) {
        return false;
    }
    long unsignedSum = 0;
    long signedSum = 0;
    for (std::size_t i = 0; i < KXTarHeader::BLOCK_SIZE; ++i) {
        const bool inField = i >= CHECKSUM_OFFSET && i < CHECKSUM_OFFSET + CHECKSUM_FIELD_SIZE;
        const unsigned char byte = inField ? ' ' : block[i];
        unsignedSum += byte;
        signedSum += static_cast<signed char>(byte);
    }
    return stored == static_cast<std::uint32_t>(unsignedSum) ||
           static_cast<long>(stored) == signedSum;
}

} // namespace

bool KXTarHeader::readBlock(KXInputStream &stream, std::string &blockName, char &typeFlag) {
    unsigned char block[BLOCK_SIZE];
    const std::size_t n = stream.read(reinterpret_cast<char *>(block), BLOCK_SIZE);
    if (n == 0) {
        // The archive ends after a complete entry, without its zero blocks.
        return false;
    }
    if (n < BLOCK_SIZE) {
        // A zero block cut short still ends the archive.
        isDamaged = block[0] != 0;
        return false;
    }
    if (block[0] == 0) {
        return false;
    }
    if (!checksumMatches(block) || !readNumber(block + SIZE_OFFSET, SIZE_FIELD_SIZE, size)) {
        isDamaged = true;
        return false;
    }
    blockName.assign(reinterpret_cast<const char *>(block),
                     strnlen(reinterpret_cast<const char *>(block), NAME_SIZE));
    typeFlag = static_cast<char>(block[TYPE_FLAG_OFFSET]);
    return true;
}

bool KXTarHeader::read(KXInputStream &stream) {
    isDamaged = false;
    // What a pax extended header said of the entry after it.
    std::string paxPath;
    bool hasPaxPath = false;
    std::uint32_t paxSize = 0;
    bool hasPaxSize = false;
    // A loop, not recursion: a chain of long-name records cannot exhaust
    // the stack.
    while (true) {
        const std::size_t start = stream.offset();
        std::string blockName;
        char typeFlag = 0;
        if (!readBlock(stream, blockName, typeFlag)) {
            return false;
        }
        isRegularFile = typeFlag == '0' || typeFlag == '\0';
        // A long link name belongs to a link, which is not listed: it is
        // read past, and the name of the entry stays as it was.
        const bool isLongRecord =
            (typeFlag == 'L' || typeFlag == 'K') && blockName == LONG_LINK_NAME;
        if (isLongRecord && size < MAX_LONG_NAME_SIZE) {
            std::string longName(size > 0 ? size - 1 : 0, '\0');
            if (!longName.empty() && stream.read(&longName[0], longName.size()) < longName.size()) {
                isDamaged = true;
                return false;
            }
            const std::size_t dataBlocks = (size + BLOCK_SIZE - 1) / BLOCK_SIZE;
            const std::size_t next = start + BLOCK_SIZE + dataBlocks * BLOCK_SIZE;
            stream.seek(static_cast<int>(next), true);
            if (stream.offset() != next) {
                isDamaged = true;
                return false;
            }
            if (typeFlag == 'L') {
                // Writers end the name with a zero byte counted in the size.
                longName.resize(strnlen(longName.data(), longName.size()));
                name = longName;
            }
            continue;
        }
        if (typeFlag == PAX_HEADER_FLAG) {
            if (!readPaxHeader(stream, start, paxPath, hasPaxPath, paxSize, hasPaxSize)) {
                isDamaged = true;
                return false;
            }
            continue;
        }
        if (hasPaxPath) {
            name = paxPath;
        } else if (name.empty()) {
            name = blockName;
        }
        if (hasPaxSize) {
            size = paxSize;
        }
        dataOffset = static_cast<std::uint32_t>(stream.offset());
        if (stream.offset() != start + BLOCK_SIZE) {
            isDamaged = true;
            return false;
        }
        return true;
    }
}

bool KXTarHeader::readPaxHeader(KXInputStream &stream, std::size_t start, std::string &path,
                                bool &hasPath, std::uint32_t &paxSize, bool &hasSize) {
    if (size > MAX_PAX_HEADER_SIZE) {
        return false;
    }
    std::string records(size, '\0');
    if (!records.empty() && stream.read(&records[0], records.size()) < records.size()) {
        return false;
    }
    const std::size_t dataBlocks = (size + BLOCK_SIZE - 1) / BLOCK_SIZE;
    const std::size_t next = start + BLOCK_SIZE + dataBlocks * BLOCK_SIZE;
    stream.seek(static_cast<int>(next), true);
    if (stream.offset() != next) {
        return false;
    }
    return parsePaxRecords(records, path, hasPath, paxSize, hasSize);
}
