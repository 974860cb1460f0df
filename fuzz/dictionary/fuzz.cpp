// Arbitrary bytes as the files of a dictionary: the first byte picks the
// word count; the rest is read as an information file, an index, a
// synonym file, a dictzip and a plain data file, rebuilt with a type
// sequence, and rendered as a record and as XDXF; and as the page table of
// an index's cache file, which a load must check before paging with it.
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>

#include "DictBook.h"
#include "DictData.h"
#include "DictIfo.h"
#include "DictIndex.h"
#include "DictIndexCache.h"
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
    // An index of 70 entries (three pages) whose cache file carries the
    // bytes as its table, behind a valid text part, or the bytes alone.
    static QTemporaryDir dir;
    static const std::string idx = dir.filePath(QStringLiteral("f.idx")).toStdString();
    static const std::string idxBytes = [] {
        std::string out;
        for (int i = 0; i < 70; ++i) {
            out += "k" + std::to_string(1000 + i);
            out += std::string("\0\0\0\0\0\0\0\0\x01", 9);
        }
        QFile file(QString::fromStdString(idx));
        file.open(QIODevice::WriteOnly);
        file.write(out.data(), static_cast<qint64>(out.size()));
        return out;
    }();
    {
        std::string cache;
        if ((data[0] & 2) != 0) {
            cache = DictIndexCache::textPart(0, idx, 0);
            cache += '\0';
            cache.append(4 - cache.size() % 4, '\0');
            std::string table = bytes.substr(0, 12);
            table.resize(12, '\0');
            cache += table;
        } else {
            cache = bytes;
        }
        QFile file(QString::fromStdString(idx + ".oft"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(cache.data(), static_cast<qint64>(cache.size()));
            file.close();
            DictIndex paged;
            if (paged.load(idx, 70, static_cast<long>(idxBytes.size()), false)) {
                int32_t position = 0;
                int32_t suggestion = 0;
                paged.lookup("k1040", position, suggestion);
                paged.lookup("k1069", position, suggestion);
                uint32_t offset = 0;
                uint32_t length = 0;
                paged.record(35, offset, length);
            }
        }
    }
    static const char *const kFuzzTypes[] = {"m", "tm", "Wm", "mW", "xP"};
    std::string fields;
    DictBook::rebuildRecord(kFuzzTypes[data[0] % 5], bytes, fields);
    DictLei::parseWordData(bytes);
    dictConvertXdxf(bytes);
    return 0;
}
