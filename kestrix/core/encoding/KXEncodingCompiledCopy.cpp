/*
 * Answers lookups from constant arrays in place of the parsed XML. A name is found by binary
 * search and leads to an encoding's index, from which makeInfo builds a new info; a table is found
 * the same way and its values are written out as slots. The arrays stand for the description only
 * while it matches, so describesDescription must be asked before the lookups are relied on,
 * whereas readTable checks its own file.
 */
#include "KXEncodingCompiledCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "EncodingCharReader.h"
#include "KXFileChecksum.h"

namespace {

// Strings are offsets into CopyStrings: an array of pointers would be
// relocated at every start of the program.
struct CompiledGroup {
    int name;
    // One past the group's last encoding: with ends 3 and 5, the second group holds encodings 3
    // and 4.
    int end;
};

struct CompiledEncoding {
    int name;
    int region;
    // Where the encoding's run in CopyAliases begins: 4 with a count of 2 means entries 4 and 5.
    int firstAlias;
    int aliasCount;
};

struct CompiledName {
    int lowerCased;
    int encoding;
};

struct CompiledTable {
    int name;
    std::size_t size;
    std::uint32_t crc;
};

#include "KXEncodingCompiledCopy.inc"

constexpr int EncodingCount = static_cast<int>(sizeof(CopyEncodings) / sizeof(CopyEncodings[0]));
constexpr int GroupCount = static_cast<int>(sizeof(CopyGroups) / sizeof(CopyGroups[0]));

const char *compiledString(int offset) {
    return CopyStrings + offset;
}

// The index of the entry of rows whose string is text; -1 when none is.
template <typename Row, std::size_t Count>
int findRow(const Row (&rows)[Count], int Row::*key, const char *text) {
    // The search halves the rows, so they must be sorted by the text of key in strcmp order;
    // sorting by offset would not do.
    const Row *found =
        std::lower_bound(rows, rows + Count, text, [key](const Row &row, const char *t) {
            return std::strcmp(compiledString(row.*key), t) < 0;
        });
    // lower_bound stops at the first row not below text, which may hold a different name or be the
    // end.
    if (found == rows + Count || std::strcmp(compiledString(found->*key), text) != 0) {
        return -1;
    }
    return static_cast<int>(found - rows);
}

} // namespace

bool KXEncodingCompiledCopy::describesDescription(const std::string &path) {
    return KXFileChecksum::matches(path, DescriptionSize, DescriptionCrc);
}

int KXEncodingCompiledCopy::encodingCount() {
    return EncodingCount;
}

int KXEncodingCompiledCopy::groupCount() {
    return GroupCount;
}

std::string KXEncodingCompiledCopy::groupName(int group) {
    return compiledString(CopyGroups[group].name);
}

int KXEncodingCompiledCopy::groupEnd(int group) {
    return CopyGroups[group].end;
}

KXSharedPtr<KXEncodingConverterInfo> KXEncodingCompiledCopy::makeInfo(
    int encoding, const KXSharedPtr<KXEncodingConverterInfo::ProviderList> &providers) {
    const CompiledEncoding &compiled = CopyEncodings[encoding];
    KXSharedPtr<KXEncodingConverterInfo> info(new KXEncodingConverterInfo(
        providers, compiledString(compiled.name), compiledString(compiled.region)));
    for (int i = 0; i < compiled.aliasCount; ++i) {
        info->addAlias(compiledString(CopyAliases[compiled.firstAlias + i]));
    }
    return info;
}

int KXEncodingCompiledCopy::find(const std::string &lowerCasedName) {
    // A name holding a zero byte is none of the copy's.
    if (lowerCasedName.find('\0') != std::string::npos) {
        return -1;
    }
    const int row = findRow(CopyNames, &CompiledName::lowerCased, lowerCasedName.c_str());
    return row < 0 ? -1 : CopyNames[row].encoding;
}

bool KXEncodingCompiledCopy::readTable(const std::string &encoding, const std::string &path,
                                       std::vector<unsigned char> &slots) {
    // The search sees only a C string, so "a", a zero byte and "b" would pass as "a".
    if (encoding.find('\0') != std::string::npos) {
        return false;
    }
    const int table = findRow(CopyTables, &CompiledTable::name, encoding.c_str());
    if (table < 0 ||
        !KXFileChecksum::matches(path, CopyTables[table].size, CopyTables[table].crc)) {
        return false;
    }
    slots.assign(static_cast<std::size_t>(EncodingCharReader::OneByteTableSize) *
                     EncodingCharReader::SlotSize,
                 0);
    for (int byte = 0; byte < EncodingCharReader::OneByteTableSize; ++byte) {
        unsigned char *slot = &slots[static_cast<std::size_t>(byte) * EncodingCharReader::SlotSize];
        const std::int32_t value = CopyValues[table][byte];
        // A negative value marks a byte without a character; for bytes above 0 the one-byte
        // converter then keeps the byte's own number as its character.
        if (value < 0) {
            slot[0] = EncodingCharReader::NoEntry;
        } else {
            EncodingCharReader::storeSlot(slot, value);
        }
    }
    return true;
}
