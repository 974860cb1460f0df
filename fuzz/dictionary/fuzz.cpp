// Arbitrary bytes as the files of a dictionary: the first byte picks the
// word count; the rest is read as an information file, an index, a
// synonym file, a dictzip and a plain data file, rebuilt with a type
// sequence, and rendered as a record and as XDXF.
#include <cstdint>
#include <string>

#include "DictBook.h"
#include "DictData.h"
#include "DictIfo.h"
#include "DictIndex.h"
#include "DictLei.h"
#include "DictSynonyms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    DictIfoRecord ifo;
    parseDictIfo(ifo, bytes, "fuzz.ifo", (data[0] & 1) != 0);
    DictIndex index;
    if (index.parse(bytes, data[0])) {
        int32_t position = 0;
        int32_t suggestion = 0;
        index.lookup("a", position, suggestion);
        index.countEqualEntries(position);
        DictLei::lookupSimilarWord(index, "Walking", position, suggestion);
    }
    DictSynonyms synonyms;
    if (synonyms.parse(bytes, data[0], 200)) {
        int32_t position = 0;
        synonyms.lookup("a", position);
    }
    for (bool dictzip : {true, false}) {
        DictData reader;
        if (reader.openBytes(bytes, dictzip)) {
            std::string out;
            reader.read(0, static_cast<uint32_t>(reader.length()), out);
            reader.read(data[0], 70, out);
        }
    }
    static const char *const kFuzzTypes[] = {"m", "tm", "Wm", "mW", "xP"};
    std::string fields;
    DictBook::rebuildRecord(kFuzzTypes[data[0] % 5], bytes, fields);
    DictLei::parseWordData(bytes);
    dictConvertXdxf(bytes);
    return 0;
}
