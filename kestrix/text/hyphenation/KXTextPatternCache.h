#ifndef KXTEXTPATTERNCACHE_H
#define KXTEXTPATTERNCACHE_H

#include <cstdint>
#include <string>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

class KXTextTeXHyphenator;
class KXTextPatternTable;

// A language's patterns as the hyphenator holds them once read and sorted,
// kept in a file of the cache folder, one file a pattern member: a later
// load reads that file whole instead of inflating and parsing the member,
// which cost a fifth of opening a small book.
//
// The file names the archive (its path, size, modification time and file
// number) and the member (its CRC-32 and sizes as the archive lists them),
// so that a changed archive is seen without reading the member, and a
// checksum covers the rest. A file that is missing, stale, cut short,
// damaged or made by anyone else is not taken: the member is read as before
// and the file written anew (a temporary renamed over it, so that a reader
// never sees half a file). A cache folder that cannot be made or written
// only means that every load reads the member.
class KXTextPatternCache {
public:
    // The folder the programs keep the files in; made (not its parents) on
    // the first write. Empty, as it starts: nothing is cached.
    static void setFolder(const std::string &folder);
    static const std::string &folder();

    // The member path (archive path, ":", member name) of one language's
    // patterns. Looks the member up in the archive's listing, whose stream
    // it holds while it lives: the member, read next, shares both.
    explicit KXTextPatternCache(const std::string &memberPath);

    // Gives the hyphenator the cached table, the file read whole being its
    // block; false, with nothing changed, when there is no cache file that
    // matches the member.
    bool read(KXTextTeXHyphenator &hyphenator) const;
    // Keeps the table, read from the member and sorted, for later loads.
    void write(const KXTextPatternTable &table) const;

    // The file that holds or would hold the member's patterns; empty when
    // this member is not cached.
    const std::string &filePath() const { return myFilePath; }

    // Counted by the tests: how often a load took its patterns from a
    // cache file.
    static unsigned readCount();

private:
    struct Key {
        std::uint64_t archiveSize = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::uint64_t fileNumber = 0;
        std::uint32_t memberCrc = 0;
        std::uint32_t memberCompressedSize = 0;
        std::uint32_t memberSize = 0;
    };

    KXSharedPtr<KXInputStream> myArchive;
    Key myKey;
    // The archive path and the member name, one line each.
    std::string myKeyText;
    std::string myFilePath;
};

#endif // KXTEXTPATTERNCACHE_H
