#ifndef KXENCODINGCOMPILEDCOPY_H
#define KXENCODINGCOMPILEDCOPY_H

#include <string>
#include <vector>

#include "KXEncodingConverterInfo.h"
#include "KXSharedPtr.h"

// The shipped encodings folder ("Encodings.xml" and its one-byte tables),
// compiled into the engine by data/encodings/compile.py. Parsing the
// description and a table took four fifths of a short conversion's start;
// the engine takes this copy only where the file in its encodings folder is
// byte for byte the one the copy was made from, and reads any other file
// as before.
//
// The shipped description gives every name to one encoding only, so a name
// has one owner here.
class KXEncodingCompiledCopy {
public:
    // True when the description file at path is the shipped one.
    static bool describesDescription(const std::string &path);

    // The shipped description's encodings, in its order, and its groups,
    // each holding the encodings from the previous group's end to its own.
    static int encodingCount();
    static int groupCount();
    static std::string groupName(int group);
    static int groupEnd(int group);
    // The encoding as reading the description makes it: its name and
    // region, then its aliases and code numbers in the file's order.
    static KXSharedPtr<KXEncodingConverterInfo>
    makeInfo(int encoding, const KXSharedPtr<KXEncodingConverterInfo::ProviderList> &providers);
    // The encoding of a lower-cased name; -1 when no encoding has it.
    static int find(const std::string &lowerCasedName);

    // The slots EncodingCharReader reads from the table file at path, when
    // that file is the shipped table named encoding; false otherwise.
    static bool readTable(const std::string &encoding, const std::string &path,
                          std::vector<unsigned char> &slots);
};

#endif // KXENCODINGCOMPILEDCOPY_H
